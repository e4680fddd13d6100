#pragma once

#include <xcb/xcb.h>

namespace bf::platform
{
/** The X protocol C binding (libxcb), loaded when it is first needed instead of linked, so that
    the plug-in still loads on a machine without X libraries, where only the clipboard fails.

    Only the calls that the clipboard owner makes are here, each with the signature of the
    function of the same name. xcb has no process-wide state: every error arrives on the connection
    that caused it, which is why the clipboard owner uses it rather than Xlib, whose error handler
    is shared with the host. */
struct XcbLibrary
{
    decltype (&::xcb_connect) connect = nullptr;
    decltype (&::xcb_disconnect) disconnect = nullptr;
    decltype (&::xcb_connection_has_error) connectionHasError = nullptr;
    decltype (&::xcb_get_file_descriptor) getFileDescriptor = nullptr;
    decltype (&::xcb_get_setup) getSetup = nullptr;
    decltype (&::xcb_setup_roots_iterator) setupRootsIterator = nullptr;
    decltype (&::xcb_screen_next) screenNext = nullptr;
    decltype (&::xcb_get_maximum_request_length) getMaximumRequestLength = nullptr;
    decltype (&::xcb_generate_id) generateId = nullptr;
    decltype (&::xcb_flush) flush = nullptr;
    decltype (&::xcb_poll_for_event) pollForEvent = nullptr;
    decltype (&::xcb_poll_for_queued_event) pollForQueuedEvent = nullptr;
    decltype (&::xcb_create_window) createWindow = nullptr;
    decltype (&::xcb_change_window_attributes) changeWindowAttributes = nullptr;
    decltype (&::xcb_intern_atom) internAtom = nullptr;
    decltype (&::xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype (&::xcb_change_property) changeProperty = nullptr;
    decltype (&::xcb_set_selection_owner) setSelectionOwner = nullptr;
    decltype (&::xcb_get_selection_owner) getSelectionOwner = nullptr;
    decltype (&::xcb_get_selection_owner_reply) getSelectionOwnerReply = nullptr;
    decltype (&::xcb_send_event) sendEvent = nullptr;

    /** The library with every call found, loaded on the first call (from any thread); nullptr
        when libxcb.so.1 or one of its calls is missing. */
    static const XcbLibrary* get();
};
} // namespace bf::platform
