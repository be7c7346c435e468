/*
 * Talks to the X server over connections of its own, apart from Qt's, to read the server's time
 * and to notice an Escape press or a click in a given area. Begin selects raw input events and
 * hands its connection to a thread, which filters the events, calls the stop function and finally
 * closes the connection. End wakes that thread through a pipe and joins it. On platforms other
 * than xcb no connection is opened.
 */
#include "XInput.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

template <typename TReply>
using TReplyOf = std::unique_ptr<TReply, decltype(&std::free)>;

// Replies, errors and events from xcb are malloc'ed and belong to the caller. A null one is fine,
// as unique_ptr does not call free for it.
template <typename TReply>
TReplyOf<TReply> Owned(TReply *Reply)
{
    return TReplyOf<TReply>(Reply, &std::free);
}

xcb_window_t RootOf(xcb_connection_t *Connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
}

// The connection, or null when the server cannot be reached.
xcb_connection_t *Connect()
{
    xcb_connection_t *Connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error has to be asked for and the
    // object still released.
    if (xcb_connection_has_error(Connection)) {
        xcb_disconnect(Connection);
        return nullptr;
    }
    return Connection;
}

// The window's ancestors up to the root, the window first.
std::vector<xcb_window_t> Ancestry(xcb_connection_t *Connection, xcb_window_t Window)
{
    std::vector<xcb_window_t> Chain;
    const xcb_window_t Root = RootOf(Connection);
    // The root is left out, so the last element is a direct child of the root: window 5 inside
    // frame 3 gives {5, 3}. A failed query ends the chain early.
    while (Window != XCB_WINDOW_NONE && Window != Root) {
        Chain.push_back(Window);
        const auto Tree = Owned(xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr));
        if (!Tree)
            break;
        Window = Tree->parent;
    }
    return Chain;
}

std::vector<xcb_keycode_t> EscapeKeyCodes(xcb_connection_t *Connection)
{
    constexpr xcb_keysym_t Escape = 0xff1b;
    const xcb_setup_t *Setup = xcb_get_setup(Connection);
    const int Count = Setup->max_keycode - Setup->min_keycode + 1;
    const auto Mapping = Owned(xcb_get_keyboard_mapping_reply(
        Connection, xcb_get_keyboard_mapping(Connection, Setup->min_keycode, uint8_t(Count)), nullptr));
    std::vector<xcb_keycode_t> Codes;
    if (!Mapping)
        return Codes;
    const xcb_keysym_t *Symbols = xcb_get_keyboard_mapping_keysyms(Mapping.get());
    const int PerCode = Mapping->keysyms_per_keycode;
    for (int Code = 0; Code < Count; ++Code) {
        for (int Level = 0; Level < PerCode; ++Level) {
            // The table is flat, PerCode symbols for each code: with 7 per code and a lowest
            // keycode of 8, index 1 covers entries 7 to 13 and stands for keycode 9. The break
            // keeps a code from being listed twice.
            if (Symbols[Code * PerCode + Level] == Escape) {
                Codes.push_back(xcb_keycode_t(Setup->min_keycode + Code));
                break;
            }
        }
    }
    return Codes;
}

} // namespace

bool RunsOnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Server times are 32-bit milliseconds that wrap, so the signed difference decides: 0xFFFFFFF0
// against 0x10 gives -32, which is before. This holds while the two lie less than 2^31 ms, about
// 24 days, apart.
bool MadeAtOrBefore(uint32_t EventTime, uint32_t Moment)
{
    return int32_t(EventTime - Moment) <= 0;
}

TXServerClock::TXServerClock()
{
    if (!RunsOnX() || (Connection = Connect()) == nullptr)
        return;
    // An input-only window of its own, never shown: a change of one of its
    // properties comes back as an event stamped with the server's time.
    Window = xcb_generate_id(Connection);
    // The values must follow the order of the mask bits: override-redirect first, then the event
    // mask.
    const uint32_t Values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(Connection, XCB_COPY_FROM_PARENT, Window, RootOf(Connection), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, Values);
    xcb_flush(Connection);
}

TXServerClock::~TXServerClock()
{
    if (Connection != nullptr)
        xcb_disconnect(Connection);
}

uint32_t TXServerClock::Now()
{
    if (Connection == nullptr)
        return 0;
    // Appending zero bytes leaves the property as it is, yet the server still reports a change.
    // The flush must come before the wait, or the request could stay in the buffer and the wait
    // never end.
    xcb_change_property(Connection, XCB_PROP_MODE_APPEND, Window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(Connection);
    while (xcb_generic_event_t *Event = xcb_wait_for_event(Connection)) {
        const auto Notify = Owned(Event);
        if ((Event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<xcb_property_notify_event_t *>(Event)->time;
    }
    // Reached when the connection breaks; 0 also stands for having no connection.
    return 0;
}

bool TStopWatch::Begin(uint32_t Watched, const QRect &Area, std::function<bool()> Stop)
{
    if (!RunsOnX() || Watching())
        return false;
    xcb_connection_t *Connection = Connect();
    if (Connection == nullptr)
        return false;
    // Raw events come to every client that asks for them on the root
    // window, whoever else selected the presses on the window itself.
    const xcb_query_extension_reply_t *Input = xcb_get_extension_data(Connection, &xcb_input_id);
    const auto Version = Owned(Input != nullptr && Input->present
        ? xcb_input_xi_query_version_reply(Connection, xcb_input_xi_query_version(Connection, 2, 0), nullptr)
        : nullptr);
    // The request expects the mask bits directly behind the header, whose length of 1 counts
    // 32-bit words.
    struct {
        xcb_input_event_mask_t Head;
        uint32_t Bits;
    } Mask = {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    bool Selected = false;
    if (Version && Version->major_version >= 2) {
        // The checked request waits for the server's verdict; a null error means the selection is
        // in force.
        const auto Error = Owned(xcb_request_check(
            Connection, xcb_input_xi_select_events_checked(Connection, RootOf(Connection), 1, &Mask.Head)));
        Selected = !Error;
    }
    if (!Selected || pipe2(Wake, O_CLOEXEC) != 0) {
        xcb_disconnect(Connection);
        return false;
    }
    // These are set before the thread starts, so it can read them without a lock.
    Window = Watched;
    StopArea = Area;
    OnStop = std::move(Stop);
    // selected before Begin returns: a press from now on is seen
    Thread = std::thread(&TStopWatch::watch, this, Connection, Input->major_opcode);
    return true;
}

// Does nothing when no thread was started or it was joined already. It must not be called from the
// stop function, which runs on the thread being joined. The pipe is closed only after the join,
// because the thread polls it until then.
void TStopWatch::End()
{
    if (!Thread.joinable())
        return;
    const char Byte = 0;
    (void)!write(Wake[1], &Byte, 1);
    Thread.join();
    close(Wake[0]);
    close(Wake[1]);
    Wake[0] = Wake[1] = -1;
}

void TStopWatch::watch(xcb_connection_t *Connection, uint8_t Opcode)
{
    const std::vector<xcb_keycode_t> Escape = EscapeKeyCodes(Connection);
    const std::vector<xcb_window_t> Chain = Ancestry(Connection, Window);
    const xcb_window_t Top = Chain.empty() ? Window : Chain.back();
    const xcb_window_t Root = RootOf(Connection);

    // The window (or the frame a window manager put round it) is the one
    // under the pointer.
    auto PointerIsOurs = [&] {
        // Asked of the root, the query names the root's child under the pointer, so another window
        // lying over ours gives a different child.
        const auto Pointer = Owned(xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Root), nullptr));
        return Pointer && Pointer->child == Top;
    };
    auto OnStopButton = [&] {
        if (!PointerIsOurs())
            return false;
        // Raw events carry no window position, so the pointer is asked for again, relative to the
        // watched window. StopArea is therefore in that window's X coordinates.
        const auto Pointer = Owned(xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Window), nullptr));
        return Pointer && Pointer->same_screen && StopArea.contains(Pointer->win_x, Pointer->win_y);
    };
    auto KeyboardIsOurs = [&] {
        const auto Focus = Owned(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
        if (!Focus)
            return false;
        // without a window manager the keys often go where the pointer is
        if (Focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return PointerIsOurs();
        // The focus may be on the window itself or on one nested in it; both have the window in
        // their chain.
        const std::vector<xcb_window_t> Owners = Ancestry(Connection, Focus->focus);
        return std::find(Owners.begin(), Owners.end(), Window) != Owners.end();
    };
    auto IsStop = [&](const xcb_generic_event_t *Event) {
        if ((Event->response_type & 0x7f) != XCB_GE_GENERIC)
            return false;
        const auto *Generic = reinterpret_cast<const xcb_ge_generic_event_t *>(Event);
        // Extension opcodes are assigned by the server, so the one found in Begin is compared.
        if (Generic->extension != Opcode)
            return false;
        if (Generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
            const auto Code = xcb_keycode_t(reinterpret_cast<const xcb_input_raw_key_press_event_t *>(Event)->detail);
            return std::find(Escape.begin(), Escape.end(), Code) != Escape.end() && KeyboardIsOurs();
        }
        if (Generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS)
            return reinterpret_cast<const xcb_input_raw_button_press_event_t *>(Event)->detail == 1 && OnStopButton();
        return false;
    };

    // After a press OnStop is asked again every few milliseconds for as
    // long as it wants to be.
    bool Repeating = false;
    pollfd Waiting[2] = {{xcb_get_file_descriptor(Connection), POLLIN, 0}, {Wake[0], POLLIN, 0}};
    for (;;) {
        // The queue is emptied before each poll: the queries in IsStop can read further events
        // from the socket into xcb's queue, where poll would not see them.
        while (xcb_generic_event_t *Event = xcb_poll_for_event(Connection)) {
            const auto Owner = Owned(Event);
            if (IsStop(Event))
                Repeating = OnStop();
        }
        // A broken connection would keep poll returning at once, so the loop ends here.
        if (xcb_connection_has_error(Connection))
            break;
        // Sleeps until input or a wake-up, or for at most 10 ms while OnStop wants repeating; only
        // a timeout, a result of 0, calls it again.
        const int Ready = poll(Waiting, 2, Repeating ? 10 : -1);
        if (Ready > 0 && (Waiting[1].revents & POLLIN))
            break;
        if (Ready == 0 && Repeating)
            Repeating = OnStop();
    }
    xcb_disconnect(Connection);
}
