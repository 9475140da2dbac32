# engine/platform/toast: libnotify (with GLib) for toast notifications; libnotify and GObject are
# opened at first use, GLib stays linked (the font libraries need it anyway).
morvane_find_modules(MORVANE_TOAST libnotify:libnotify-dev)
morvane_delay_load(PkgConfig::MORVANE_TOAST DELAY notify gobject-2.0 KEEP glib-2.0)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_TOAST)
