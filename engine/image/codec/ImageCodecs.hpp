// Every public header of the codec registries: the codec interfaces, the nine codecs and the
// load/save functions.
#pragma once

#include "image/codec/BMPDecoder.hpp"
#include "image/codec/BMPEncoder.hpp"
#include "image/codec/GIFDecoder.hpp"
#include "image/codec/GIFEncoder.hpp"
#include "image/codec/IImageDecoder.hpp"
#include "image/codec/IImageEncoder.hpp"
#include "image/codec/ImageFile.hpp"
#include "image/codec/JPEGDecoder.hpp"
#include "image/codec/JPEGEncoder.hpp"
#include "image/codec/PNGDecoder.hpp"
#include "image/codec/PNGEncoder.hpp"
#include "image/codec/PPMDecoder.hpp"
#include "image/codec/PPMEncoder.hpp"
#include "image/codec/SVGDecoder.hpp"
#include "image/codec/TGADecoder.hpp"
#include "image/codec/TGAEncoder.hpp"
#include "image/codec/TIFFDecoder.hpp"
#include "image/codec/WebPDecoder.hpp"
#include "image/codec/WebPEncoder.hpp"
