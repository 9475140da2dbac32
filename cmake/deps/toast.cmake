# engine/platform/toast: libnotify (with GLib) for toast notifications.
pkg_check_modules(MORVANE_TOAST REQUIRED IMPORTED_TARGET libnotify)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_TOAST)
