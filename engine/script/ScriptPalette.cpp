// The named colours: Palette:: as Color and Linear::Palette:: as ColorF, read-only properties over
// the engine's own constants, so scripts read them but cannot assign to them.
#include <angelscript.h>
#include <iterator>
#include <string>
#include "geometry/Palette.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Ties one script name to the addresses of the same colour in its two forms. The row holds
		// pointers and copies no colour, so a script reads the very object that the engine uses.
		// RegisterPalette goes through the rows twice and takes one of the two pointers in each
		// pass.
		struct NamedColor
		{
			// Becomes the last word of a property declaration that AngelScript parses, so it must
			// be a valid identifier there, without spaces or a namespace prefix. Script names are
			// case-sensitive: Dimgray is found, DimGray is not.
			const char* name;

			// Handed to the script engine, which reads the colour through it when a script uses
			// the name, so the object has to live as long as the engine does.
			const Color* color;

			// The ColorF form, a separate constant and not computed from color here. Nothing
			// compares the two, so a row that pairs Red with the linear Blue would still compile;
			// the name and both pointers have to be kept in step by hand.
			const ColorF* linear;
		};

		// constexpr asks for addresses known at compile time, which objects with static storage
		// have, so the table needs no start-up code and is ready whenever RegisterPalette runs.
		// Both spellings of grey have rows of their own, such as Dimgray and Dimgrey, because each
		// name a script may use needs its own property. A name may appear once: a second property
		// of that name in the same namespace is refused. The order of the rows does not affect how
		// a script finds a name.
		constexpr NamedColor Colors[] =
		{
			{ "Black", &Palette::Black, &Linear::Palette::Black },
			{ "Dimgray", &Palette::Dimgray, &Linear::Palette::Dimgray },
			{ "Dimgrey", &Palette::Dimgrey, &Linear::Palette::Dimgrey },
			{ "Gray", &Palette::Gray, &Linear::Palette::Gray },
			{ "Grey", &Palette::Grey, &Linear::Palette::Grey },
			{ "Darkgray", &Palette::Darkgray, &Linear::Palette::Darkgray },
			{ "Darkgrey", &Palette::Darkgrey, &Linear::Palette::Darkgrey },
			{ "Silver", &Palette::Silver, &Linear::Palette::Silver },
			{ "Lightgray", &Palette::Lightgray, &Linear::Palette::Lightgray },
			{ "Lightgrey", &Palette::Lightgrey, &Linear::Palette::Lightgrey },
			{ "Gainsboro", &Palette::Gainsboro, &Linear::Palette::Gainsboro },
			{ "Whitesmoke", &Palette::Whitesmoke, &Linear::Palette::Whitesmoke },
			{ "White", &Palette::White, &Linear::Palette::White },
			{ "Snow", &Palette::Snow, &Linear::Palette::Snow },
			{ "Ghostwhite", &Palette::Ghostwhite, &Linear::Palette::Ghostwhite },
			{ "Floralwhite", &Palette::Floralwhite, &Linear::Palette::Floralwhite },
			{ "Linen", &Palette::Linen, &Linear::Palette::Linen },
			{ "Antiquewhite", &Palette::Antiquewhite, &Linear::Palette::Antiquewhite },
			{ "Papayawhip", &Palette::Papayawhip, &Linear::Palette::Papayawhip },
			{ "Blanchedalmond", &Palette::Blanchedalmond, &Linear::Palette::Blanchedalmond },
			{ "Bisque", &Palette::Bisque, &Linear::Palette::Bisque },
			{ "Moccasin", &Palette::Moccasin, &Linear::Palette::Moccasin },
			{ "Navajowhite", &Palette::Navajowhite, &Linear::Palette::Navajowhite },
			{ "Peachpuff", &Palette::Peachpuff, &Linear::Palette::Peachpuff },
			{ "Mistyrose", &Palette::Mistyrose, &Linear::Palette::Mistyrose },
			{ "Lavenderblush", &Palette::Lavenderblush, &Linear::Palette::Lavenderblush },
			{ "Seashell", &Palette::Seashell, &Linear::Palette::Seashell },
			{ "Oldlace", &Palette::Oldlace, &Linear::Palette::Oldlace },
			{ "Ivory", &Palette::Ivory, &Linear::Palette::Ivory },
			{ "Honeydew", &Palette::Honeydew, &Linear::Palette::Honeydew },
			{ "Mintcream", &Palette::Mintcream, &Linear::Palette::Mintcream },
			{ "Azure", &Palette::Azure, &Linear::Palette::Azure },
			{ "Aliceblue", &Palette::Aliceblue, &Linear::Palette::Aliceblue },
			{ "Lavender", &Palette::Lavender, &Linear::Palette::Lavender },
			{ "Lightsteelblue", &Palette::Lightsteelblue, &Linear::Palette::Lightsteelblue },
			{ "Lightslategray", &Palette::Lightslategray, &Linear::Palette::Lightslategray },
			{ "Lightslategrey", &Palette::Lightslategrey, &Linear::Palette::Lightslategrey },
			{ "Slategray", &Palette::Slategray, &Linear::Palette::Slategray },
			{ "Slategrey", &Palette::Slategrey, &Linear::Palette::Slategrey },
			{ "Steelblue", &Palette::Steelblue, &Linear::Palette::Steelblue },
			{ "Royalblue", &Palette::Royalblue, &Linear::Palette::Royalblue },
			{ "Midnightblue", &Palette::Midnightblue, &Linear::Palette::Midnightblue },
			{ "Navy", &Palette::Navy, &Linear::Palette::Navy },
			{ "Darkblue", &Palette::Darkblue, &Linear::Palette::Darkblue },
			{ "Mediumblue", &Palette::Mediumblue, &Linear::Palette::Mediumblue },
			{ "Blue", &Palette::Blue, &Linear::Palette::Blue },
			{ "Dodgerblue", &Palette::Dodgerblue, &Linear::Palette::Dodgerblue },
			{ "Cornflowerblue", &Palette::Cornflowerblue, &Linear::Palette::Cornflowerblue },
			{ "Deepskyblue", &Palette::Deepskyblue, &Linear::Palette::Deepskyblue },
			{ "Lightskyblue", &Palette::Lightskyblue, &Linear::Palette::Lightskyblue },
			{ "Skyblue", &Palette::Skyblue, &Linear::Palette::Skyblue },
			{ "Lightblue", &Palette::Lightblue, &Linear::Palette::Lightblue },
			{ "Powderblue", &Palette::Powderblue, &Linear::Palette::Powderblue },
			{ "Paleturquoise", &Palette::Paleturquoise, &Linear::Palette::Paleturquoise },
			{ "Lightcyan", &Palette::Lightcyan, &Linear::Palette::Lightcyan },
			{ "Cyan", &Palette::Cyan, &Linear::Palette::Cyan },
			{ "Aqua", &Palette::Aqua, &Linear::Palette::Aqua },
			{ "Turquoise", &Palette::Turquoise, &Linear::Palette::Turquoise },
			{ "Mediumturquoise", &Palette::Mediumturquoise, &Linear::Palette::Mediumturquoise },
			{ "Darkturquoise", &Palette::Darkturquoise, &Linear::Palette::Darkturquoise },
			{ "Lightseagreen", &Palette::Lightseagreen, &Linear::Palette::Lightseagreen },
			{ "Cadetblue", &Palette::Cadetblue, &Linear::Palette::Cadetblue },
			{ "Darkcyan", &Palette::Darkcyan, &Linear::Palette::Darkcyan },
			{ "Teal", &Palette::Teal, &Linear::Palette::Teal },
			{ "Darkslategray", &Palette::Darkslategray, &Linear::Palette::Darkslategray },
			{ "Darkslategrey", &Palette::Darkslategrey, &Linear::Palette::Darkslategrey },
			{ "Darkgreen", &Palette::Darkgreen, &Linear::Palette::Darkgreen },
			{ "Green", &Palette::Green, &Linear::Palette::Green },
			{ "Forestgreen", &Palette::Forestgreen, &Linear::Palette::Forestgreen },
			{ "Seagreen", &Palette::Seagreen, &Linear::Palette::Seagreen },
			{ "Mediumseagreen", &Palette::Mediumseagreen, &Linear::Palette::Mediumseagreen },
			{ "Mediumaquamarine", &Palette::Mediumaquamarine, &Linear::Palette::Mediumaquamarine },
			{ "Darkseagreen", &Palette::Darkseagreen, &Linear::Palette::Darkseagreen },
			{ "Aquamarine", &Palette::Aquamarine, &Linear::Palette::Aquamarine },
			{ "Palegreen", &Palette::Palegreen, &Linear::Palette::Palegreen },
			{ "Lightgreen", &Palette::Lightgreen, &Linear::Palette::Lightgreen },
			{ "Springgreen", &Palette::Springgreen, &Linear::Palette::Springgreen },
			{ "Mediumspringgreen", &Palette::Mediumspringgreen, &Linear::Palette::Mediumspringgreen },
			{ "Lawngreen", &Palette::Lawngreen, &Linear::Palette::Lawngreen },
			{ "Chartreuse", &Palette::Chartreuse, &Linear::Palette::Chartreuse },
			{ "Greenyellow", &Palette::Greenyellow, &Linear::Palette::Greenyellow },
			{ "Lime", &Palette::Lime, &Linear::Palette::Lime },
			{ "Limegreen", &Palette::Limegreen, &Linear::Palette::Limegreen },
			{ "Yellowgreen", &Palette::Yellowgreen, &Linear::Palette::Yellowgreen },
			{ "Darkolivegreen", &Palette::Darkolivegreen, &Linear::Palette::Darkolivegreen },
			{ "Olivedrab", &Palette::Olivedrab, &Linear::Palette::Olivedrab },
			{ "Olive", &Palette::Olive, &Linear::Palette::Olive },
			{ "Darkkhaki", &Palette::Darkkhaki, &Linear::Palette::Darkkhaki },
			{ "Palegoldenrod", &Palette::Palegoldenrod, &Linear::Palette::Palegoldenrod },
			{ "Cornsilk", &Palette::Cornsilk, &Linear::Palette::Cornsilk },
			{ "Beige", &Palette::Beige, &Linear::Palette::Beige },
			{ "Lightyellow", &Palette::Lightyellow, &Linear::Palette::Lightyellow },
			{ "Lightgoldenrodyellow", &Palette::Lightgoldenrodyellow, &Linear::Palette::Lightgoldenrodyellow },
			{ "Lemonchiffon", &Palette::Lemonchiffon, &Linear::Palette::Lemonchiffon },
			{ "Wheat", &Palette::Wheat, &Linear::Palette::Wheat },
			{ "Burlywood", &Palette::Burlywood, &Linear::Palette::Burlywood },
			{ "Tan", &Palette::Tan, &Linear::Palette::Tan },
			{ "Khaki", &Palette::Khaki, &Linear::Palette::Khaki },
			{ "Yellow", &Palette::Yellow, &Linear::Palette::Yellow },
			{ "Gold", &Palette::Gold, &Linear::Palette::Gold },
			{ "Orange", &Palette::Orange, &Linear::Palette::Orange },
			{ "Sandybrown", &Palette::Sandybrown, &Linear::Palette::Sandybrown },
			{ "Darkorange", &Palette::Darkorange, &Linear::Palette::Darkorange },
			{ "Goldenrod", &Palette::Goldenrod, &Linear::Palette::Goldenrod },
			{ "Peru", &Palette::Peru, &Linear::Palette::Peru },
			{ "Darkgoldenrod", &Palette::Darkgoldenrod, &Linear::Palette::Darkgoldenrod },
			{ "Chocolate", &Palette::Chocolate, &Linear::Palette::Chocolate },
			{ "Sienna", &Palette::Sienna, &Linear::Palette::Sienna },
			{ "Saddlebrown", &Palette::Saddlebrown, &Linear::Palette::Saddlebrown },
			{ "Maroon", &Palette::Maroon, &Linear::Palette::Maroon },
			{ "Darkred", &Palette::Darkred, &Linear::Palette::Darkred },
			{ "Brown", &Palette::Brown, &Linear::Palette::Brown },
			{ "Firebrick", &Palette::Firebrick, &Linear::Palette::Firebrick },
			{ "Indianred", &Palette::Indianred, &Linear::Palette::Indianred },
			{ "Rosybrown", &Palette::Rosybrown, &Linear::Palette::Rosybrown },
			{ "Darksalmon", &Palette::Darksalmon, &Linear::Palette::Darksalmon },
			{ "Lightcoral", &Palette::Lightcoral, &Linear::Palette::Lightcoral },
			{ "Salmon", &Palette::Salmon, &Linear::Palette::Salmon },
			{ "Lightsalmon", &Palette::Lightsalmon, &Linear::Palette::Lightsalmon },
			{ "Coral", &Palette::Coral, &Linear::Palette::Coral },
			{ "Tomato", &Palette::Tomato, &Linear::Palette::Tomato },
			{ "Orangered", &Palette::Orangered, &Linear::Palette::Orangered },
			{ "Red", &Palette::Red, &Linear::Palette::Red },
			{ "Crimson", &Palette::Crimson, &Linear::Palette::Crimson },
			{ "Mediumvioletred", &Palette::Mediumvioletred, &Linear::Palette::Mediumvioletred },
			{ "Deeppink", &Palette::Deeppink, &Linear::Palette::Deeppink },
			{ "Hotpink", &Palette::Hotpink, &Linear::Palette::Hotpink },
			{ "Palevioletred", &Palette::Palevioletred, &Linear::Palette::Palevioletred },
			{ "Pink", &Palette::Pink, &Linear::Palette::Pink },
			{ "Lightpink", &Palette::Lightpink, &Linear::Palette::Lightpink },
			{ "Thistle", &Palette::Thistle, &Linear::Palette::Thistle },
			{ "Magenta", &Palette::Magenta, &Linear::Palette::Magenta },
			{ "Fuchsia", &Palette::Fuchsia, &Linear::Palette::Fuchsia },
			{ "Violet", &Palette::Violet, &Linear::Palette::Violet },
			{ "Plum", &Palette::Plum, &Linear::Palette::Plum },
			{ "Orchid", &Palette::Orchid, &Linear::Palette::Orchid },
			{ "Mediumorchid", &Palette::Mediumorchid, &Linear::Palette::Mediumorchid },
			{ "Darkorchid", &Palette::Darkorchid, &Linear::Palette::Darkorchid },
			{ "Darkviolet", &Palette::Darkviolet, &Linear::Palette::Darkviolet },
			{ "Darkmagenta", &Palette::Darkmagenta, &Linear::Palette::Darkmagenta },
			{ "Purple", &Palette::Purple, &Linear::Palette::Purple },
			{ "Indigo", &Palette::Indigo, &Linear::Palette::Indigo },
			{ "Darkslateblue", &Palette::Darkslateblue, &Linear::Palette::Darkslateblue },
			{ "Blueviolet", &Palette::Blueviolet, &Linear::Palette::Blueviolet },
			{ "Mediumpurple", &Palette::Mediumpurple, &Linear::Palette::Mediumpurple },
			{ "Slateblue", &Palette::Slateblue, &Linear::Palette::Slateblue },
			{ "Mediumslateblue", &Palette::Mediumslateblue, &Linear::Palette::Mediumslateblue },
			{ "DefaultLetterbox", &Palette::DefaultLetterbox, &Linear::Palette::DefaultLetterbox },
			{ "DefaultBackground", &Palette::DefaultBackground, &Linear::Palette::DefaultBackground },
		};

		// Catches a row lost or added by accident: the number has to be changed together with the
		// table. It checks the count alone, so a row replaced by another still passes.
		static_assert(std::size(Colors) == 149);
	}

	// Makes two properties from each row, 2 * 149 = 298 in total. Color and ColorF must be
	// registered types by then, as AngelScript resolves the type name in each declaration during
	// the call. A second call on the same engine would find the names taken.
	void RegisterPalette(asIScriptEngine* engine)
	{
		// The namespace is a setting of the engine and not part of the declarations, so it has to
		// be in place before the loop; the first row then becomes Palette::Black.
		engine->SetDefaultNamespace("Palette");

		for (const NamedColor& color : Colors)
		{
			// The prefix is made a std::string first because two character pointers cannot be
			// joined with +. Its trailing space separates the type from the name: the first row
			// gives "const Color Black". The word const is what makes the script compiler reject
			// an assignment.
			const std::string declaration = (std::string{ "const Color " } + color.name);
			// RegisterGlobalProperty parses the text during the call and keeps the pointer to the
			// colour, so the string may end with this pass of the loop while the colour may not.
			// The cast drops const because the parameter is a plain void*; the object itself stays
			// constant, and writing through the pointer would be undefined.
			engine->RegisterGlobalProperty(declaration.c_str(), const_cast<Color*>(color.color));
		}

		engine->SetDefaultNamespace("");
		// A new namespace replaces the current one and is not nested in it, so the full path is
		// given here.
		engine->SetDefaultNamespace("Linear::Palette");

		// A second pass over the same rows lets the namespace change once for the whole group.
		// Handling both forms in one loop would need a switch of the engine's namespace before
		// each property.
		for (const NamedColor& color : Colors)
		{
			// Gives "const ColorF Black" for the first row. The short names repeat those of the
			// first pass and do not collide, as they are in another namespace.
			const std::string declaration = (std::string{ "const ColorF " } + color.name);
			// The type in the text and the type of the pointer must agree, because the void*
			// parameter hides a mismatch and the script would read the bytes as the wrong type.
			// The cast helps on one side: const_cast<ColorF*> does not accept color.color.
			engine->RegisterGlobalProperty(declaration.c_str(), const_cast<ColorF*>(color.linear));
		}

		// Ends the palette namespace, so that whatever is registered next does not end up under
		// Linear::Palette.
		engine->SetDefaultNamespace("");
	}
}
