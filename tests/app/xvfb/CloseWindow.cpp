// Waits for a top-level window whose title holds a text to show and sends it
// the window manager's close request (WM_DELETE_WINDOW), as a click on its
// close button would, again every second until the window is gone: a
// request that arrives while the program is still starting may go unheard.
// Exits 0 once the window is gone, 1 when it did not show or did not go in
// time, 2 without a display.
//
//   x11_close_window <title text> [seconds]
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

bool IsViewable(xcb_connection_t* c, xcb_window_t w) {
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t FindWindow(xcb_connection_t* c, xcb_window_t root, const std::string& text, xcb_atom_t netName) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree) return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const std::string name =
            Property(c, children[i], netName) + Property(c, children[i], XCB_ATOM_WM_NAME);
        if (name.find(text) != std::string::npos) return children[i];
    }
    return XCB_WINDOW_NONE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <title text> [seconds]\n", argv[0]);
        return 2;
    }
    const std::string text = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(c, "WM_DELETE_WINDOW");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool sent = false;
    auto lastSent = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        const xcb_window_t window = FindWindow(c, root, text, netName);
        if (window == XCB_WINDOW_NONE && sent) break;
        if (window != XCB_WINDOW_NONE && IsViewable(c, window) &&
            (!sent || std::chrono::steady_clock::now() - lastSent > std::chrono::seconds(1))) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols;
            event.data.data32[0] = deleteWindow;
            event.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(c);
            sent = true;
            lastSent = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const bool gone = sent && FindWindow(c, root, text, netName) == XCB_WINDOW_NONE;
    xcb_disconnect(c);
    return gone ? 0 : 1;
}
