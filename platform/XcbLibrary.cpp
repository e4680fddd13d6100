#include "platform/XcbLibrary.h"

#include <dlfcn.h>

namespace bf::platform
{
namespace
{
template <typename Function>
bool find (void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function> (::dlsym (library, name));
    return function != nullptr;
}

/** Loads the library and finds its calls; nullptr when either fails. The library stays loaded for
    the life of the process: a copy of the plug-in that is unloaded may leave a thread's last
    calls behind it, and a system library kept open costs nothing. */
const XcbLibrary* load()
{
    static XcbLibrary x;
    void* library = ::dlopen ("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return nullptr;

    const bool complete =
        find (library, x.connect, "xcb_connect") && find (library, x.disconnect, "xcb_disconnect")
        && find (library, x.connectionHasError, "xcb_connection_has_error")
        && find (library, x.getFileDescriptor, "xcb_get_file_descriptor")
        && find (library, x.getSetup, "xcb_get_setup")
        && find (library, x.setupRootsIterator, "xcb_setup_roots_iterator")
        && find (library, x.screenNext, "xcb_screen_next")
        && find (library, x.getMaximumRequestLength, "xcb_get_maximum_request_length")
        && find (library, x.generateId, "xcb_generate_id") && find (library, x.flush, "xcb_flush")
        && find (library, x.pollForEvent, "xcb_poll_for_event")
        && find (library, x.pollForQueuedEvent, "xcb_poll_for_queued_event")
        && find (library, x.createWindow, "xcb_create_window")
        && find (library, x.changeWindowAttributes, "xcb_change_window_attributes")
        && find (library, x.internAtom, "xcb_intern_atom")
        && find (library, x.internAtomReply, "xcb_intern_atom_reply")
        && find (library, x.changeProperty, "xcb_change_property")
        && find (library, x.setSelectionOwner, "xcb_set_selection_owner")
        && find (library, x.getSelectionOwner, "xcb_get_selection_owner")
        && find (library, x.getSelectionOwnerReply, "xcb_get_selection_owner_reply")
        && find (library, x.sendEvent, "xcb_send_event");

    return complete ? &x : nullptr;
}
} // namespace

const XcbLibrary* XcbLibrary::get()
{
    static const XcbLibrary* const loaded = load();
    return loaded;
}
} // namespace bf::platform
