/*
 * Parses one ALSA configuration text by recursive descent and records only what bears on the
 * default device. definitions() calls definition() for each key, which extends the shared path
 * m_path and passes on to value(); that recurses into braces and brackets or reads a string. A
 * complete path goes to defined(), and to assigned() once it gets a string, and those two fill the
 * result. A failure returns as false through the callers and becomes the malformed flag, so a
 * malformed result may still hold earlier findings.
 */
#include "platform/audio/ALSAConfigText.hpp"

namespace qrv::platform::audio
{
	namespace
	{
		constexpr int End = -1;

		constexpr size_t MaxDepth = 64;

		constexpr size_t MaxHooks = 64;

		// ALSA's grammar: definitions "key value", "key = value", "key { definitions }" and
		// "key [ values ]", separated by nothing, ',' or ';'; a key is dotted ("pcm.!default"), each
		// part a word or a quoted string with an operator before it (+ - ? !); "<file>" includes;
		// '#' starts a comment. Only the paths that matter here are kept, not the tree.
		class Reader
		{
		public:

			Reader(const std::string_view text, ALSAConfigText& result)
				: m_text{ text }
				, m_result{ result } {}

			[[nodiscard]] bool readAll()
			{
				return (definitions(End, 0) && (not m_tooManyHooks));
			}

		private:

			// Steps past the end too, so that an unget() after End leaves the reader at the end.
			int get()
			{
				const size_t position = m_position++;
				return ((position < m_text.size()) ? static_cast<unsigned char>(m_text[position]) : End);
			}

			void unget()
			{
				--m_position;
			}

			int nonWhite()
			{
				for (;;)
				{
					int c = get();

					if ((c == ' ') || (c == '\t') || (c == '\n') || (c == '\r') || (c == '\f') || (c == '\v'))
					{
						continue;
					}

					if (c == '#')
					{
						while ((c != '\n') && (c != End))
						{
							c = get();
						}

						continue;
					}

					return c;
				}
			}

			static bool IsDelimiter(const int c, const bool key)
			{
				switch (c)
				{
				case End: case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
				case '=': case ',': case ';': case '{': case '}': case '[': case ']':
				case '\'': case '"': case '\\': case '#':
					return true;
				case '.':
					// A dot splits keys but belongs to values: as a key, a.b is two parts, as a
					// value one string.
					return key;
				default:
					return false;
				}
			}

			[[nodiscard]] bool quoted(const int quote, std::string& out)
			{
				for (;;)
				{
					int c = get();

					if (c == End)
					{
						return false;
					}

					if (c == quote)
					{
						return true;
					}

					if (c == '\\')
					{
						c = get();

						switch (c)
						{
						case End: return false;
						case 'n': c = '\n'; break;
						case 't': c = '\t'; break;
						case 'v': c = '\v'; break;
						case 'b': c = '\b'; break;
						case 'r': c = '\r'; break;
						case 'f': c = '\f'; break;
						default:
							// One to three octal digits make a byte: \101 goes 1, 8, 65, and \777
							// is 511, masked to 255. The first other character is put back.
							if ((c >= '0') && (c <= '7'))
							{
								int value = (c - '0');

								for (int digits = 1; digits < 3; ++digits)
								{
									const int next = get();

									if ((next < '0') || (next > '7'))
									{
										unget();
										break;
									}

									value = ((value * 8) + (next - '0'));
								}

								c = (value & 0xFF);
							}
						}
					}

					out += static_cast<char>(c);
				}
			}

			[[nodiscard]] bool string(std::string& out, const bool key)
			{
				out.clear();
				int c = nonWhite();

				if ((c == '"') || (c == '\''))
				{
					return quoted(c, out);
				}

				if (IsDelimiter(c, key))
				{
					return false;
				}

				while (not IsDelimiter(c, key))
				{
					out += static_cast<char>(c);
					c = get();
				}

				// The delimiter goes back because the caller decides on it: a dot continues the
				// key, a brace opens or closes a compound.
				unget();
				return true;
			}

			void skipSeparator()
			{
				if (const int c = nonWhite(); (c != ',') && (c != ';'))
				{
					unget();
				}
			}

			[[nodiscard]] bool definitions(const int end, const size_t depth)
			{
				for (;;)
				{
					const int c = nonWhite();

					// Tested before the errors below, since at the top level end is End itself;
					// inside braces End means a missing brace.
					if (c == end)
					{
						return true;
					}

					if ((c == End) || (c == '}') || (c == ']'))
					{
						return false;
					}

					if (c == '<')
					{
						m_result.includesFiles = true;
						int included = get();

						while ((included != '>') && (included != End))
						{
							included = get();
						}

						if (included == End)
						{
							return false;
						}

						continue;
					}

					unget();

					if (not definition(depth))
					{
						return false;
					}
				}
			}

			// The value of the current path: a compound, an array or a string.
			[[nodiscard]] bool value(const int first, const size_t depth)
			{
				if ((first == '{') || (first == '['))
				{
					// The depth bound caps the recursion: with 64 compounds or arrays open, one
					// more is refused and the text counts as malformed.
					return ((depth < MaxDepth) && ((first == '{') ? definitions('}', (depth + 1)) : array(depth + 1)));
				}

				unget();
				std::string text;

				if (not string(text, false))
				{
					return false;
				}

				assigned(text);
				return true;
			}

			// The parts pushed here are removed on success and failure alike, so nested
			// definitions see their parents' parts in front and siblings start from the same
			// length.
			[[nodiscard]] bool definition(const size_t depth)
			{
				const size_t outer = m_path.size();
				int c = End;
				bool ok = true;

				for (;;)
				{
					c = nonWhite();

					// An operator is consumed and dropped, so pcm.!default and pcm.default yield
					// the same path.
					if ((c != '+') && (c != '-') && (c != '?') && (c != '!'))
					{
						unget();
					}

					std::string id;

					if (not string(id, true))
					{
						ok = false;
						break;
					}

					m_path.push_back(std::move(id));

					if ((c = nonWhite()) != '.')
					{
						break;
					}
				}

				if (ok)
				{
					// Reported before the value is read, so a compound counts even when it is
					// empty.
					defined();

					if (c == '=')
					{
						c = nonWhite();
					}

					ok = value(c, depth);
				}

				if (ok)
				{
					skipSeparator();
				}

				m_path.resize(outer);
				return ok;
			}

			[[nodiscard]] bool array(const size_t depth)
			{
				for (size_t index = 0;; ++index)
				{
					const int c = nonWhite();

					if (c == ']')
					{
						return true;
					}

					if (c == End)
					{
						return false;
					}

					// Elements are keyed by position: in @hooks [ { func load } ], the string load
					// is assigned to the path @hooks, 0, func.
					m_path.push_back(std::to_string(index));
					defined();
					const bool ok = value(c, depth);
					m_path.pop_back();

					if (not ok)
					{
						return false;
					}

					skipSeparator();
				}
			}

			void defined()
			{
				// Two or more parts, because a dotted key such as pcm.default.type arrives here
				// only as a whole.
				if ((m_path.size() >= 2) && (m_path[0] == "pcm") && (m_path[1] == "default"))
				{
					m_result.definesDefaultDevice = true;
				}

				if ((m_path.size() == 2) && (m_path[0] == "@hooks"))
				{
					hook(m_path[1]);
				}
			}

			void assigned(const std::string& text)
			{
				if ((m_path.size() != 3) || (m_path[2] != "func"))
				{
					return;
				}

				if (m_path[0] == "@hooks")
				{
					// A dotted @hooks.0.func does not match the two-part case in defined(), so the
					// lookup may create the hook here. A repeated func replaces the earlier name.
					if (std::string* name = hook(m_path[1]))
					{
						*name = text;
					}
				}
				else if (m_path[0] == "hook_func")
				{
					if (m_result.hookFunctions.size() < MaxHooks)
					{
						// Duplicates are kept in reading order, so a search from the back finds
						// the latest definition.
						m_result.hookFunctions.emplace_back(m_path[1], text);
					}
					else
					{
						m_tooManyHooks = true;
					}
				}
			}

			// The name of the hook with this key among those of "@hooks", a new one the first time.
			std::string* hook(const std::string& key)
			{
				// m_hookKeys[i] and hooks[i] belong together, so both must grow in step. The
				// returned pointer holds only until the next hook is added.
				for (size_t i = 0; i < m_hookKeys.size(); ++i)
				{
					if (m_hookKeys[i] == key)
					{
						return &m_result.hooks[i];
					}
				}

				if (m_hookKeys.size() == MaxHooks)
				{
					m_tooManyHooks = true;
					return nullptr;
				}

				m_hookKeys.push_back(key);
				m_result.hooks.emplace_back();
				return &m_result.hooks.back();
			}

			std::string_view m_text;

			size_t m_position = 0;

			ALSAConfigText& m_result;

			std::vector<std::string> m_path;

			std::vector<std::string> m_hookKeys;

			bool m_tooManyHooks = false;
		};
	}

	ALSAConfigText ALSAConfigText::Read(const std::string_view text)
	{
		ALSAConfigText result;

		if (text.size() > MaxLength)
		{
			result.malformed = true;
			return result;
		}

		Reader reader{ text, result };
		result.malformed = (not reader.readAll());
		return result;
	}
}
