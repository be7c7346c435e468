/****************************************************************************
** Meta object code from reading C++ file 'Report.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../../app/report/Report.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'Report.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

// Gives TReport its run-time description for Qt and the bodies of its two signals. Emitting a
// signal hands its local index and a pointer array of arguments to QMetaObject::activate. Calls by
// index come the other way, through qt_metacall, which lets QObject take its own indexes first and
// passes the rest to qt_static_metacall. The indexes 0 and 1 must therefore agree between the
// method table, the switch, the pointer lookup and the signal bodies.
QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
struct qt_meta_stringdata_TReport_t {
    uint offsetsAndSizes[10];
    char stringdata0[8];
    char stringdata1[13];
    char stringdata2[1];
    char stringdata3[5];
    char stringdata4[14];
};
// Offsets count from the start of the struct, so the size of the offset array is added. With a
// 4-byte uint that is 40, and LineAppended, at 8 within the text, is stored as 48.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_TReport_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_TReport_t qt_meta_stringdata_TReport = {
    {
        QT_MOC_LITERAL(0, 7),  // "TReport"
        QT_MOC_LITERAL(8, 12),  // "LineAppended"
        QT_MOC_LITERAL(21, 0),  // ""
        QT_MOC_LITERAL(22, 4),  // "Line"
        QT_MOC_LITERAL(27, 13)   // "LinesReplaced"
    },
    "TReport",
    "LineAppended",
    "",
    "Line",
    "LinesReplaced"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// Entries refer to each other by position. The header fills 14 words, so the methods start at 14;
// two records of six words put the parameters at 26, and the three words of the first signal put
// those of the second at 29.
Q_CONSTINIT static const uint qt_meta_data_TReport[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       2,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       2,       // signalCount

 // signals: name, argc, parameters, tag, flags, initial metatype offsets
       1,    1,   26,    2, 0x06,    1 /* Public */,
       4,    0,   29,    2, 0x06,    3 /* Public */,

 // signals: parameters
    QMetaType::Void, QMetaType::QString,    3,
    QMetaType::Void,

       0        // eod
};

Q_CONSTINIT const QMetaObject TReport::staticMetaObject = { {
    QMetaObject::SuperData::link<QObject::staticMetaObject>(),
    qt_meta_stringdata_TReport.offsetsAndSizes,
    qt_meta_data_TReport,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_TReport_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<TReport, std::true_type>,
        // method 'LineAppended'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<const QString &, std::false_type>,
        // method 'LinesReplaced'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

void TReport::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<TReport *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->LineAppended((*reinterpret_cast< std::add_pointer_t<QString>>(_a[1]))); break;
        case 1: _t->LinesReplaced(); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        // For this call _a[0] is where the index goes and _a[1] points to a member function
        // pointer. Without a match the result is left untouched, so the caller has to preset it.
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (TReport::*)(const QString & );
            if (_t _q_method = &TReport::LineAppended; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
        {
            using _t = void (TReport::*)();
            if (_t _q_method = &TReport::LinesReplaced; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 1;
                return;
            }
        }
    }
}

const QMetaObject *TReport::metaObject() const
{
    // An object given a dynamic meta-object at run time must report that one instead of the static
    // table.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *TReport::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    if (!strcmp(_clname, qt_meta_stringdata_TReport.stringdata0))
        return static_cast<void*>(this);
    return QObject::qt_metacast(_clname);
}

int TReport::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // QObject handles its own indexes first and returns a negative value once the call is done.
    // Otherwise the remainder counts from 0 for the signals here.
    _id = QObject::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        // Takes off the two methods of this class so that a derived class can go on from 0: a
        // remainder of 3 becomes 1, while a handled 1 becomes -1.
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}

// SIGNAL 0
void TReport::LineAppended(const QString & _t1)
{
    // Slot 0 is for a return value, null because the signal returns void; arguments start at slot
    // 1. Only the address of the string is passed on.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    QMetaObject::activate(this, &staticMetaObject, 0, _a);
}

// SIGNAL 1
void TReport::LinesReplaced()
{
    QMetaObject::activate(this, &staticMetaObject, 1, nullptr);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
