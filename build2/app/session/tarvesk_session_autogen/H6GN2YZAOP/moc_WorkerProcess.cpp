/****************************************************************************
** Meta object code from reading C++ file 'WorkerProcess.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../../app/worker/WorkerProcess.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'WorkerProcess.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

// Connects TWorkerProcess to Qt's meta-object system: the string and method tables, the lookups by
// name and index, and the bodies of the signals Message and Finished. Each signal carries one
// argument, passed by address through an array whose slot 0 is kept for a return value. An
// emission goes out through QMetaObject::activate, while an indexed call enters at qt_metacall and
// ends in qt_static_metacall, which calls the signal and so emits it. Both directions rely on
// Message being 0 and Finished being 1.
QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
struct qt_meta_stringdata_TWorkerProcess_t {
    // Six pairs of offset and length. Each array that follows has one byte more than its length,
    // for the terminating zero, so the 14 characters of the class name take 15 bytes and the next
    // string starts at 15.
    uint offsetsAndSizes[12];
    char stringdata0[15];
    char stringdata1[8];
    char stringdata2[1];
    char stringdata3[9];
    char stringdata4[11];
    char stringdata5[4];
};
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_TWorkerProcess_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_TWorkerProcess_t qt_meta_stringdata_TWorkerProcess = {
    {
        QT_MOC_LITERAL(0, 14),  // "TWorkerProcess"
        QT_MOC_LITERAL(15, 7),  // "Message"
        QT_MOC_LITERAL(23, 0),  // ""
        QT_MOC_LITERAL(24, 8),  // "Finished"
        QT_MOC_LITERAL(33, 10),  // "TWorkerEnd"
        QT_MOC_LITERAL(44, 3)   // "End"
    },
    "TWorkerProcess",
    "Message",
    "",
    "Finished",
    "TWorkerEnd",
    "End"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// The last field of each signal record is an index into the type list of staticMetaObject. Entry 0
// there is the class itself, so Message has its return type at 1 and its argument at 2, and
// Finished starts at 3. The flags 0x06 combine public access (2) with signal (4). TWorkerEnd has
// no built-in type id, so its parameter word is the high bit plus 4, the index of its name among
// the strings.
Q_CONSTINIT static const uint qt_meta_data_TWorkerProcess[] = {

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
       3,    1,   29,    2, 0x06,    3 /* Public */,

 // signals: parameters
    QMetaType::Void, QMetaType::QJsonObject,    1,
    QMetaType::Void, 0x80000000 | 4,    5,

       0        // eod
};

Q_CONSTINIT const QMetaObject TWorkerProcess::staticMetaObject = { {
    QMetaObject::SuperData::link<QObject::staticMetaObject>(),
    qt_meta_stringdata_TWorkerProcess.offsetsAndSizes,
    qt_meta_data_TWorkerProcess,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_TWorkerProcess_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<TWorkerProcess, std::true_type>,
        // method 'Message'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<const QJsonObject &, std::false_type>,
        // method 'Finished'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<const TWorkerEnd &, std::false_type>
    >,
    nullptr
} };

// Serves two requests: running a method by local index and finding the index of a signal from its
// member pointer. The object is used only by the first.
void TWorkerProcess::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<TWorkerProcess *>(_o);
        (void)_t;
        switch (_id) {
        // The argument arrives as an untyped address and is cast back without a check, so the
        // caller must supply a QJsonObject in slot 1. An index other than 0 or 1 does nothing.
        case 0: _t->Message((*reinterpret_cast< std::add_pointer_t<QJsonObject>>(_a[1]))); break;
        case 1: _t->Finished((*reinterpret_cast< std::add_pointer_t<TWorkerEnd>>(_a[1]))); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (TWorkerProcess::*)(const QJsonObject & );
            // The slot is read as the pointer type of this signal before comparing, and the first
            // match returns at once.
            if (_t _q_method = &TWorkerProcess::Message; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
        {
            using _t = void (TWorkerProcess::*)(const TWorkerEnd & );
            if (_t _q_method = &TWorkerProcess::Finished; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 1;
                return;
            }
        }
    }
}

const QMetaObject *TWorkerProcess::metaObject() const
{
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *TWorkerProcess::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // The class is matched by its name as text, so no C++ run-time type information is needed.
    // Other names go on to QObject, and a null name yields null.
    if (!strcmp(_clname, qt_meta_stringdata_TWorkerProcess.stringdata0))
        return static_cast<void*>(this);
    return QObject::qt_metacast(_clname);
}

int TWorkerProcess::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    _id = QObject::qt_metacall(_c, _id, _a);
    // A negative index means that QObject has already dealt with the call, so nothing here may
    // run.
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        // Writes a default-constructed, invalid QMetaType, so no argument type is offered for
        // registration by this route.
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}

// SIGNAL 0
void TWorkerProcess::Message(const QJsonObject & _t1)
{
    // std::addressof gives the real address even if the type overloads the & operator. The
    // const_cast only fits the void* array.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    QMetaObject::activate(this, &staticMetaObject, 0, _a);
}

// SIGNAL 1
void TWorkerProcess::Finished(const TWorkerEnd & _t1)
{
    // The array lives on the stack and refers to the caller's TWorkerEnd, so both need to last
    // only until activate returns; Qt copies arguments for queued connections.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    QMetaObject::activate(this, &staticMetaObject, 1, _a);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
