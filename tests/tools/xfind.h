/* Finds a top-level X11 window by its title (depth first from `w`). */
#include <X11/Xlib.h>
#include <string.h>

static Window findByName(Display* d, Window w, const char* name)
{
    char* title = NULL;
    if (XFetchName(d, w, &title) && title) {
        int same = strcmp(title, name) == 0;
        XFree(title);
        if (same)
            return w;
    }
    Window root, parent, *kids = NULL;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            found = findByName(d, kids[i], name);
        if (kids)
            XFree(kids);
    }
    return found;
}
