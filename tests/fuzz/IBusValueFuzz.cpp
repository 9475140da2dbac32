// The values the input method daemon sends over D-Bus (an IBusText composition with its attribute
// list, an IBusLookupTable of candidates): any bytes, read as a serialised boxed value of any type,
// give a composition or candidate list whose cursor and target stay inside its own text, or are
// refused.
#include <cstdlib>
#include <string>
#include <glib.h>
#include "FuzzSupport.hpp"
#include "platform/ibus/IBusInputContext.hpp"

namespace qrv::fuzz
{
	namespace
	{
		GVariant* Text(const char* utf8, const uint32_t targetEnd)
		{
			GVariantBuilder attributes;
			g_variant_builder_init(&attributes, G_VARIANT_TYPE("av"));
			// A highlighted run (background) and an underline over the whole text.
			g_variant_builder_add(&attributes, "v",
				g_variant_new("(s@a{sv}uuuu)", "IBusAttribute", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), 3u, 0xFFFFFFu, 0u, targetEnd));
			g_variant_builder_add(&attributes, "v",
				g_variant_new("(s@a{sv}uuuu)", "IBusAttribute", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), 1u, 1u, 0u, 100u));
			GVariant* list = g_variant_new("(s@a{sv}av)", "IBusAttrList", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), &attributes);
			return g_variant_new("(s@a{sv}sv)", "IBusText", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), utf8, list);
		}

		std::string Serialise(GVariant* content)
		{
			GVariant* boxed = g_variant_ref_sink(g_variant_new_variant(content));
			const std::string bytes{ static_cast<const char*>(g_variant_get_data(boxed)), g_variant_get_size(boxed) };
			g_variant_unref(boxed);
			return bytes;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// The first byte picks the reader (even: the composition, odd: the candidates) and the cursor.
		seeds.add("preedit", std::string{ "\x04" } + Serialise(Text("\xE3\x81\x82\xE3\x81\x84" "a", 2)));

		GVariantBuilder candidates;
		g_variant_builder_init(&candidates, G_VARIANT_TYPE("av"));
		g_variant_builder_add(&candidates, "v", Text("\xE5\x85\xAD", 0));
		g_variant_builder_add(&candidates, "v", Text("\xE4\xB8\x83", 0));
		GVariant* table = g_variant_new("(s@a{sv}uubbi@av@av)", "IBusLookupTable", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0),
			5u, 1u, TRUE, FALSE, 0, g_variant_builder_end(&candidates), g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
		seeds.add("lookup-table", std::string{ "\x01" } + Serialise(table));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		if (size < 1)
		{
			return;
		}

		// GVariant reads its data in place and needs it aligned: a copy of its own.
		const gsize length = (size - 1);
		gpointer bytes = g_malloc(length ? length : 1);
		memcpy(bytes, data + 1, length);
		GVariant* value = g_variant_ref_sink(g_variant_new_from_data(G_VARIANT_TYPE_VARIANT, bytes, length, FALSE, g_free, bytes));

		if (data[0] & 1)
		{
			platform::ibus::LookupTable table;
			(void)platform::ibus::detail::ReadLookupTable(value, table);
		}
		else
		{
			platform::ibus::Preedit preedit;
			const uint32_t cursor = (data[0] >> 1);

			if (platform::ibus::detail::ReadPreedit(value, cursor, preedit))
			{
				uint32_t characters = 0;

				for (const char c : preedit.utf8)
				{
					characters += ((static_cast<unsigned char>(c) & 0xC0) != 0x80);
				}

				if ((preedit.cursor > characters) || (preedit.targetLength > characters))
				{
					std::abort();
				}
			}
		}

		g_variant_unref(value);
	}
}
