/*
 * Builds the ready-made file filters, each a display name with its extensions. The extensions
 * carry no dot or wildcard, because the dialog code puts "*." in front of each: a pattern written
 * as "*.png" would come out as "*.*.png".
 */
#include "core/window/FileFilter.hpp"

namespace qrv
{
	FileFilter FileFilter::AllAudioFiles()
	{
		return { U"All Audio Files", { U"wav", U"mp3", U"m4a", U"ogg", U"opus", U"mid", U"wma", U"flac" } };
	}

	// Repeats by hand the extensions of the single image filters below, as the audio list does for
	// its own, so a new format has to be added in both places.
	FileFilter FileFilter::AllImageFiles()
	{
		return { U"All Picture Files", { U"png", U"jpg", U"jpeg", U"bmp", U"gif", U"tga", U"svg", U"webp", U"ppm", U"pgm", U"pbm", U"pnm" } };
	}

	FileFilter FileFilter::AAC() { return { U"AAC", { U"m4a" } }; }
	FileFilter FileFilter::BMP() { return { U"BMP", { U"bmp" } }; }
	FileFilter FileFilter::FLAC() { return { U"FLAC", { U"flac" } }; }
	FileFilter FileFilter::GIF() { return { U"GIF", { U"gif" } }; }
	FileFilter FileFilter::JPEG() { return { U"JPEG", { U"jpg", U"jpeg" } }; }
	FileFilter FileFilter::MIDI() { return { U"MIDI", { U"mid" } }; }
	FileFilter FileFilter::MP3() { return { U"MP3", { U"mp3" } }; }
	FileFilter FileFilter::OggVorbis() { return { U"Ogg Vorbis", { U"ogg" } }; }
	FileFilter FileFilter::Opus() { return { U"Opus", { U"opus" } }; }
	FileFilter FileFilter::PNG() { return { U"PNG", { U"png" } }; }
	// One filter covers four extensions of the same Netpbm family.
	FileFilter FileFilter::PPM() { return { U"PPM", { U"ppm", U"pgm", U"pbm", U"pnm" } }; }
	FileFilter FileFilter::SVG() { return { U"SVG", { U"svg" } }; }
	FileFilter FileFilter::TGA() { return { U"TGA", { U"tga" } }; }
	FileFilter FileFilter::WAVE() { return { U"WAVE", { U"wav" } }; }
	FileFilter FileFilter::WMA() { return { U"WMA", { U"wma" } }; }
	FileFilter FileFilter::WebP() { return { U"WebP", { U"webp" } }; }
}
