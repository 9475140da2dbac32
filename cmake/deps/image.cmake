# engine/image: the image codecs' libraries (PNG, JPEG through TurboJPEG, WebP, TIFF, GIF, and SVG
# through librsvg with cairo). None of them appears in a public header.
pkg_check_modules(MORVANE_IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libturbojpeg libwebp libtiff-4 librsvg-2.0 cairo)
find_package(GIF REQUIRED)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_IMAGE_CODECS GIF::GIF)

# OpenCV's core, imgproc and videoio: the filters, resampling, warps, outlines and shape filling of
# Image, and the video reader. Debian's split packages ship neither a pkg-config nor a CMake file.
find_path(MORVANE_OPENCV_INCLUDE_DIR opencv2/core.hpp PATHS /usr/include/opencv4 REQUIRED)
foreach(module core imgproc videoio)
    find_library(MORVANE_OPENCV_${module} opencv_${module} REQUIRED)
endforeach()
if(NOT TARGET Morvane::OpenCV)
    add_library(Morvane::OpenCV INTERFACE IMPORTED)
    set_target_properties(Morvane::OpenCV PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${MORVANE_OPENCV_INCLUDE_DIR}
        INTERFACE_LINK_LIBRARIES "${MORVANE_OPENCV_videoio};${MORVANE_OPENCV_imgproc};${MORVANE_OPENCV_core}")
endif()
list(APPEND MORVANE_PRIVATE_LIBS Morvane::OpenCV)
