// The main window's input method over IBus's own bus, in place of SDL2's client: SDL's asks for
// no lookup table, so a program would never see the candidates. One input context per process,
// with the preedit, lookup-table and focus capabilities, so the daemon hands the composition and
// the candidate list to the program instead of drawing them itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qrv::platform::ibus
{
	/// The composition in progress; an empty text when there is none (or it is hidden).
	struct Preedit
	{
		std::string utf8;

		/// In characters.
		uint32_t cursor = 0;

		/// The characters being converted (highlighted), counted from the start up to the first
		/// character that is plain input.
		uint32_t targetLength = 0;
	};

	/// The candidate list; no candidates when it is hidden.
	struct LookupTable
	{
		/// Every candidate of the list, not only the page's.
		std::vector<std::string> candidates;

		uint32_t pageSize = 0;

		/// The index of the selected candidate in the whole list.
		uint32_t cursor = 0;

		/// Whether a candidate is selected at all.
		bool cursorVisible = false;
	};

	/// Receives what the input method sends. Called on GIO's own thread, one call at a time.
	class Listener
	{
	public:

		virtual ~Listener() = default;

		virtual void onCommit(const std::string& utf8) = 0;

		virtual void onPreedit(const Preedit& preedit) = 0;

		virtual void onLookupTable(const LookupTable& table) = 0;
	};

	/// Where the daemon listens: IBUS_ADDRESS, else the address file the daemon writes for the
	/// display (under the user's configuration folder). Empty when there is none, or its daemon
	/// is gone.
	[[nodiscard]]
	std::string FindDaemonAddress();

	/// Connects to the daemon and creates the input context. UI thread, before SDL's video starts
	/// (which then must keep its own client off). False when no daemon answers: SDL's input
	/// method stays as it is.
	[[nodiscard]]
	bool Open(const std::string& clientName);

	/// Drops the input context and the connection.
	void Close();

	[[nodiscard]]
	bool IsOpen() noexcept;

	/// nullptr stops the calls; returns once no call is running.
	void SetListener(Listener* listener);

	/// Whether keys are sent to the input method: it is on and the window has the focus.
	[[nodiscard]]
	bool HasKeyFocus();

	/// A key going down or up (X keysym, X keycode, X modifier state), sent to the input method,
	/// which answers in its own time: the key's ticket for `TakeKeyAnswer`, or 0 when the key was
	/// not sent (no client, or the context has no focus), so that it is used as typed.
	[[nodiscard]]
	uint32_t SendKey(uint32_t keysym, uint32_t keycode, uint32_t state, bool release);

	enum class KeyAnswer : uint8_t
	{
		Waiting,

		/// The input method took the key: the program must not use it.
		Taken,

		/// Also when the daemon answered with an error.
		NotTaken,
	};

	/// The answer to a sent key. Once it has come, what the key committed or composed has
	/// reached the listener, and the ticket is forgotten.
	[[nodiscard]]
	KeyAnswer TakeKeyAnswer(uint32_t ticket);

	/// The program stops waiting for the key and uses it as typed, unless its answer has come
	/// after all (returned; the ticket is then forgotten). Waiting: the answer, whenever it
	/// comes, changes nothing: what the input method commits or composes for the key never
	/// reaches the listener, a composition it began is reset, and the one shown ends. The ticket
	/// still tells, through `TakeKeyAnswer`, when that answer has come.
	[[nodiscard]]
	KeyAnswer GiveUpKey(uint32_t ticket);

	/// The window's keyboard focus.
	void SetWindowFocus(bool focused);

	/// Switched off, the input method drops its composition and sees no keys.
	void SetEnabled(bool enabled);

	/// Where the composition is drawn, on the screen, so the input method's own windows keep
	/// clear of it.
	void SetCursorLocation(int32_t x, int32_t y, int32_t width, int32_t height);

	namespace detail
	{
		/// The composition of an IBusText value (the signals' "v"), with its attributes; false
		/// for anything else.
		[[nodiscard]]
		bool ReadPreedit(const void* gvariant, uint32_t cursor, Preedit& preedit);

		/// The candidate list of an IBusLookupTable value; false for anything else.
		[[nodiscard]]
		bool ReadLookupTable(const void* gvariant, LookupTable& table);
	}
}
