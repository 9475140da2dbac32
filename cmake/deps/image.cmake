# engine/image: the image codecs' libraries (PNG, JPEG through TurboJPEG, WebP, TIFF, GIF, and SVG
# through librsvg with cairo). None of them appears in a public header.
pkg_check_modules(MORVANE_IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libturbojpeg libwebp libtiff-4 librsvg-2.0 cairo)
find_package(GIF REQUIRED)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_IMAGE_CODECS GIF::GIF)
