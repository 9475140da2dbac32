# engine/image: the image codecs' libraries (PNG, JPEG through TurboJPEG, WebP, TIFF, GIF, and SVG
# through librsvg with cairo). None of them appears in a public header. libtiff, librsvg, cairo and
# GObject (with libnotify its only other user) are opened at first use; GLib stays linked (the font
# libraries need it anyway). So are TurboJPEG, libwebp and giflib, whose first calls (a handle, a
# header read, a file or colour map made) read zero as failure; libpng stays linked, as the engine
# decodes its own PNG textures while it starts. GIF::GIF keeps its library for code that calls giflib
# itself (the tests' GIF writer).
morvane_find_modules(MORVANE_IMAGE_CODECS libpng:libpng-dev libturbojpeg:libturbojpeg0-dev libwebp:libwebp-dev)
morvane_delay_load(PkgConfig::MORVANE_IMAGE_CODECS DELAY turbojpeg webp KEEP png16)
morvane_find_package(GIF libgif-dev)
if(NOT TARGET Morvane::GIFDelayed)
    add_library(Morvane::GIFDelayed INTERFACE IMPORTED)
    set_target_properties(Morvane::GIFDelayed PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${GIF_INCLUDE_DIRS}"
        INTERFACE_LINK_LIBRARIES "${GIF_LIBRARIES}")
    morvane_delay_load(Morvane::GIFDelayed DELAY gif)
endif()
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_IMAGE_CODECS Morvane::GIFDelayed)
morvane_find_modules(MORVANE_IMAGE_DELAYED libtiff-4:libtiff-dev librsvg-2.0:librsvg2-dev cairo:libcairo2-dev)
morvane_delay_load(PkgConfig::MORVANE_IMAGE_DELAYED DELAY tiff rsvg-2 cairo gobject-2.0 KEEP glib-2.0)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_IMAGE_DELAYED)

# OpenCV's core, imgproc and videoio: the filters, resampling, warps, outlines and shape filling of
# Image, and the video reader. Debian's split packages ship neither a pkg-config nor a CMake file.
# Morvane::OpenCV links all three (for code that uses OpenCV itself, the tests' clip writer); the
# engine opens core and imgproc at the first image function that needs them (with LAPACK, BLAS,
# gfortran and TBB behind them, they are the largest set of libraries a program would otherwise
# load before it starts). The video reader decodes with FFmpeg itself (the audio fragment's
# libraries) and converts with libswscale, opened at first use like the rest of FFmpeg.
find_path(MORVANE_OPENCV_INCLUDE_DIR opencv2/core.hpp PATHS /usr/include/opencv4)
morvane_require_found(MORVANE_OPENCV_INCLUDE_DIR libopencv-core-dev "the header opencv2/core.hpp")
foreach(module core imgproc videoio)
    find_library(MORVANE_OPENCV_${module} opencv_${module})
    morvane_require_found(MORVANE_OPENCV_${module} libopencv-${module}-dev "the library opencv_${module}")
endforeach()
if(NOT TARGET Morvane::OpenCV)
    add_library(Morvane::OpenCV INTERFACE IMPORTED)
    set_target_properties(Morvane::OpenCV PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${MORVANE_OPENCV_INCLUDE_DIR}
        INTERFACE_LINK_LIBRARIES "${MORVANE_OPENCV_videoio};${MORVANE_OPENCV_imgproc};${MORVANE_OPENCV_core}")
endif()
if(NOT TARGET Morvane::OpenCVImaging)
    add_library(Morvane::OpenCVImaging INTERFACE IMPORTED)
    set_target_properties(Morvane::OpenCVImaging PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${MORVANE_OPENCV_INCLUDE_DIR}
        INTERFACE_LINK_LIBRARIES "${MORVANE_OPENCV_imgproc};${MORVANE_OPENCV_core};${CMAKE_DL_LIBS}")
    morvane_delay_load(Morvane::OpenCVImaging DELAY opencv_imgproc opencv_core)
endif()
list(APPEND MORVANE_PRIVATE_LIBS Morvane::OpenCVImaging)
morvane_find_modules(MORVANE_VIDEO_DELAYED libswscale:libswscale-dev)
morvane_delay_load(PkgConfig::MORVANE_VIDEO_DELAYED DELAY swscale)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_VIDEO_DELAYED)
