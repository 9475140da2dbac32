// What the PNG decoder and encoder share: libpng errors turned into a failed call instead of an
// ended process. Private to engine/image/codec.
#pragma once

#include <csetjmp>

#include <png.h>

namespace qrv::codec::png
{
    // libpng calls this instead of printing and aborting; the message is kept for the log and
    // control returns to the setjmp() of the call in progress.
    [[noreturn]] void OnError(png_structp png, png_const_charp message);

    // Warnings (a known-incorrect sRGB profile and the like) change nothing about the result.
    void OnWarning(png_structp png, png_const_charp message);

    struct ErrorRecord
    {
        char message[256]{};
    };
}
