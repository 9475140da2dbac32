# engine/framework/physics: Debian's Box2D 2.4.1, built at 1 length unit per metre (the wrapper
# scales every quantity at its boundary). Its sources include <box2d/box2d.h> from the system's
# include path, so the library is linked only: the engine's compile flags stay as they were.
morvane_find_modules(MORVANE_BOX2D box2d:libbox2d-dev)
list(APPEND MORVANE_PRIVATE_LIBS $<LINK_ONLY:PkgConfig::MORVANE_BOX2D>)
