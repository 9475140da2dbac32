/*
 * Keeps libpng's error text in the caller's ErrorRecord, if one was set, before jumping out;
 * warnings are dropped.
 */
#include "image/codec/detail/PNGCommon.hpp"

#include <cstdio>

namespace qrv::codec::png
{
    void OnError(png_structp png, const png_const_charp message)
    {
        if (auto* record = static_cast<ErrorRecord*>(png_get_error_ptr(png)))
        {
            // Longer text is cut to 255 characters plus the terminator.
            std::snprintf(record->message, sizeof(record->message), "%s", (message ? message : "unknown error"));
        }

        png_longjmp(png, 1);
    }

    void OnWarning(png_structp, png_const_charp) {}
}
