#include "platform/sdl/SDLMessageBox.hpp"
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <span>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include "base/Unicode.hpp"
#include "platform/process/HelperProcess.hpp"
#include "platform/sdl/DebugOutput.hpp"
#include "platform/sdl/MessageBoxLines.hpp"
#include "platform/sdl/MessageBoxRequest.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/x11/X11MessageBoxFont.hpp"
#include "platform/x11/X11MessageBoxWindow.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		[[nodiscard]]
		const char* StyleName(const MessageBoxStyle style) noexcept
		{
			switch (style)
			{
			case MessageBoxStyle::Info:
				return "Info";
			case MessageBoxStyle::Warning:
				return "Warning";
			case MessageBoxStyle::Error:
				return "Error";
			case MessageBoxStyle::Question:
				return "Question";
			default:
				return "Default";
			}
		}

		[[nodiscard]]
		Uint32 StyleFlags(const MessageBoxStyle style) noexcept
		{
			switch (style)
			{
			case MessageBoxStyle::Warning:
				return SDL_MESSAGEBOX_WARNING;
			case MessageBoxStyle::Error:
				return SDL_MESSAGEBOX_ERROR;
			case MessageBoxStyle::Info:
			case MessageBoxStyle::Question:
				// SDL has no question icon.
				return SDL_MESSAGEBOX_INFORMATION;
			default:
				// No icon.
				return 0;
			}
		}

		void AppendAll(const int fd, std::string_view bytes) noexcept
		{
			while (not bytes.empty())
			{
				const ssize_t written = ::write(fd, bytes.data(), bytes.size());

				if (written <= 0)
				{
					return;
				}

				bytes.remove_prefix(static_cast<size_t>(written));
			}
		}

		// Appends the box as one block; true when the environment asked for it.
		[[nodiscard]]
		bool LogInsteadOfShowing(const std::string_view title, const std::string_view text, const MessageBoxStyle style, const int32 buttons)
		{
			const char* const path = std::getenv("MORVANE_MESSAGEBOX_LOG");

			if ((path == nullptr) || (*path == '\0'))
			{
				return false;
			}

			std::string block = "[MessageBox]\ntitle: ";
			block.append(title);
			block.append("\nstyle: ").append(StyleName(style));
			block.append("\nbuttons: ").append(std::to_string(buttons));
			block.append("\ntext:\n").append(text);
			block.append("\n[/MessageBox]\n");

			static std::mutex mutex;
			std::lock_guard lock{ mutex };

			if (const int fd = ::open(path, (O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC), 0644); 0 <= fd)
			{
				AppendAll(fd, block);
				::close(fd);
			}

			return true;
		}

		// SDL would still start its dialog program, which fails without a word to say so.
		[[nodiscard]]
		bool IsDisplayNamed() noexcept
		{
			for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY" })
			{
				if (const char* value = std::getenv(name); value && (*value != '\0'))
				{
					return true;
				}
			}

			return false;
		}

		constexpr Uint32 ReturnKey = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
		constexpr Uint32 EscapeKey = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

		const SDL_MessageBoxButtonData OKButtons[] = { { (ReturnKey | EscapeKey), static_cast<int>(MessageBoxResult::OK), "OK" } };

		const SDL_MessageBoxButtonData OKCancelButtons[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::OK), "OK" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::Cancel), "Cancel" } };

		const SDL_MessageBoxButtonData YesNoButtons[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::Yes), "Yes" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::No), "No" } };

		const SDL_MessageBoxButtonData YesNoCancelButtons[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::Yes), "Yes" },
			{ 0, static_cast<int>(MessageBoxResult::No), "No" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::Cancel), "Cancel" } };

		[[nodiscard]]
		std::span<const SDL_MessageBoxButtonData> ButtonsOf(const int32 buttons) noexcept
		{
			switch (buttons)
			{
			case MessageBoxButtons::OKCancel:
				return OKCancelButtons;
			case MessageBoxButtons::YesNo:
				return YesNoButtons;
			case MessageBoxButtons::YesNoCancel:
				return YesNoCancelButtons;
			default:
				return OKButtons;
			}
		}

		// ---- SDL's box process ------------------------------------------------------------------

		// SDL shows its box from a child it forks (and waits for) in the thread that asked. That
		// child, forked from this thread while its own pipe is set here, tells its process id (to
		// the box's window watch) and ends when this thread does (the helper ends: so does its box).
		thread_local int t_boxProcessPipe = -1;

		thread_local pid_t t_boxParent = 0;

		// Runs in every forked child, before fork() returns there: async-signal-safe calls only.
		void MarkBoxProcess() noexcept
		{
			const int fd = t_boxProcessPipe;

			if (fd < 0)
			{
				return;
			}

			t_boxProcessPipe = -1;
			(void)::prctl(PR_SET_PDEATHSIG, SIGKILL);

			if (::getppid() != t_boxParent)
			{
				::_exit(1);
			}

			const pid_t self = ::getpid();
			(void)::write(fd, &self, sizeof(self));
			(void)::close(fd);
		}

		// SDL's box on the X server, watched for its window (see X11MessageBoxWindow.hpp); the
		// button's id (-1: closed without a button), none when SDL could not show it.
		[[nodiscard]]
		std::optional<int> ShowWithSDL(const std::string& title, const std::string& text, const MessageBoxStyle style, const int32 buttons,
			SDL_Window* const window, const x11::MessageBoxPlacement& placement)
		{
			static const bool marked = (::pthread_atfork(nullptr, nullptr, MarkBoxProcess) == 0);
			static_cast<void>(marked);

			int started[2] = { -1, -1 };
			std::optional<x11::MessageBoxWindowWatch> watch;

			if (::pipe2(started, O_CLOEXEC) == 0)
			{
				watch.emplace(started[0], title, placement);

				if (watch->watching())
				{
					t_boxParent = ::getpid();
					t_boxProcessPipe = started[1];
				}
			}

			const std::span<const SDL_MessageBoxButtonData> buttonData = ButtonsOf(buttons);
			SDL_MessageBoxData data{};
			data.flags = StyleFlags(style);
			data.window = window;
			data.title = (watch ? watch->titleToShow() : title).c_str();
			data.message = text.c_str();
			data.numbuttons = static_cast<int>(buttonData.size());
			data.buttons = buttonData.data();

			int buttonID = -1;
			const bool shown = (SDL_ShowMessageBox(&data, &buttonID) == 0);

			if (0 <= started[1])
			{
				t_boxProcessPipe = -1;
				::close(started[1]);
			}

			watch.reset();
			return (shown ? std::optional<int>{ buttonID } : std::nullopt);
		}

		// ---- In the box's helper ----------------------------------------------------------------

		// The box, from its helper: its lines broken to fit the monitor it shows on, which SDL's box
		// is then placed on; its answer is the button's id (an int32).
		bool ShowInHelper(const std::span<const std::uint8_t> input, const int outputFD)
		{
			const std::optional<MessageBoxRequest> request = ReadMessageBoxRequest(input);

			if (not request)
			{
				return false;
			}

			const x11::MessageBoxPlacement placement{ request->owner, x11::ChooseMessageBoxMonitor(request->owner), request->aboveAll };
			const std::string shown = (placement.monitor ? FitMessageBoxText(request->text, placement.monitor->width) : request->text);
			const std::optional<int> button = ShowWithSDL(request->title, shown, request->style, request->buttons, nullptr, placement);

			if (not button)
			{
				return false;
			}

			const std::int32_t answer = *button;
			return WriteAll(outputFD, &answer, sizeof(answer));
		}

		MORVANE_HELPER_WORK(ShowInHelper);

		// The helper's answer is bytes another process wrote: a button the box has, or -1.
		[[nodiscard]]
		std::optional<int> ReadBoxAnswer(const platform::HelperResult& result, const int32 buttons)
		{
			std::int32_t answer = 0;

			if ((not result) || (result.output.bytes().size() != sizeof(answer)))
			{
				return std::nullopt;
			}

			std::memcpy(&answer, result.output.bytes().data(), sizeof(answer));
			const std::span<const SDL_MessageBoxButtonData> offered = ButtonsOf(buttons);
			const bool known = ((answer == -1)
				|| std::any_of(offered.begin(), offered.end(), [&](const SDL_MessageBoxButtonData& b) { return (b.buttonid == answer); }));
			return (known ? std::optional<int>{ answer } : std::nullopt);
		}

		// ---- Terminating signals while a box is up --------------------------------------------

		// Outside a box SIGTERM, SIGINT and SIGHUP are SDL's quit event (SDLUIThread), which the
		// engine takes for the close button; none of them can reach a program whose thread waits
		// for a person's answer. While a box is up they end the box's processes (every
		// helper's group) and then the program, by the same signal at its default action: its
		// exit status says which. A signal the program ignores (nohup) stays ignored.
		constexpr int TerminatingSignals[] = { SIGTERM, SIGINT, SIGHUP };

		// Set by the handler before it ends the boxes: the thread that showed a box, woken by its
		// helper's end, must not put the program's own handler back before the signal is raised
		// again (the program would then go on as if the box had been closed).
		std::atomic<bool> g_endingBySignal{ false };

		static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores without a lock");

		extern "C" void EndWithTheBoxes(const int signal)
		{
			g_endingBySignal.store(true);
			platform::detail::EndEveryHelperNow();
			// SA_RESETHAND made the action the default one, SA_NODEFER left the signal unblocked;
			// the default again all the same, whatever another thread did meanwhile.
			struct sigaction byDefault{};
			byDefault.sa_handler = SIG_DFL;
			sigemptyset(&byDefault.sa_mask);
			(void)::sigaction(signal, &byDefault, nullptr);
			(void)::raise(signal);
		}

		class TerminationEndsBoxes
		{
		public:
			TerminationEndsBoxes()
			{
				const std::lock_guard lock{ s_mutex };

				if (s_boxesUp++ != 0)
				{
					return;
				}

				struct sigaction ours{};
				ours.sa_handler = EndWithTheBoxes;
				ours.sa_flags = (SA_RESETHAND | SA_NODEFER);
				sigemptyset(&ours.sa_mask);

				for (std::size_t i = 0; i < std::size(TerminatingSignals); ++i)
				{
					s_installed[i] = ((::sigaction(TerminatingSignals[i], nullptr, &s_previous[i]) == 0)
						&& ((s_previous[i].sa_flags & SA_SIGINFO) || (s_previous[i].sa_handler != SIG_IGN))
						&& (::sigaction(TerminatingSignals[i], &ours, nullptr) == 0));
				}
			}

			~TerminationEndsBoxes()
			{
				const std::lock_guard lock{ s_mutex };

				if ((--s_boxesUp != 0) || g_endingBySignal.load())
				{
					return;
				}

				for (std::size_t i = 0; i < std::size(TerminatingSignals); ++i)
				{
					if (s_installed[i])
					{
						(void)::sigaction(TerminatingSignals[i], &s_previous[i], nullptr);
					}
				}
			}

			TerminationEndsBoxes(const TerminationEndsBoxes&) = delete;

			TerminationEndsBoxes& operator=(const TerminationEndsBoxes&) = delete;

		private:
			static inline std::mutex s_mutex;

			static inline int s_boxesUp = 0;

			static inline struct sigaction s_previous[std::size(TerminatingSignals)]{};

			static inline bool s_installed[std::size(TerminatingSignals)]{};
		};

		// The X window of an SDL window; 0 for none or another system's.
		[[nodiscard]]
		std::uint32_t XWindowOf(void* const window) noexcept
		{
			if (window == nullptr)
			{
				return 0;
			}

			SDL_SysWMinfo info;
			SDL_VERSION(&info.version);

			if ((SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) != SDL_TRUE) || (info.subsystem != SDL_SYSWM_X11))
			{
				return 0;
			}

			return static_cast<std::uint32_t>(info.info.x11.window);
		}
	}

	std::string FitMessageBoxText(const std::string_view text, const int monitorWidth)
	{
		String characters = Unicode::FromUTF8(text);
		std::sort(characters.begin(), characters.end());
		characters.erase(std::unique(characters.begin(), characters.end()), characters.end());

		const auto advances = x11::MeasureMessageBoxText(characters);

		// Unmeasured, the box shows the text as it stands.
		if ((not advances) || (advances->size() != characters.size()))
		{
			return std::string{ text };
		}

		return BreakLongLines(text, MessageBoxLineLimit(monitorWidth), [&](const char32_t c)
			{
				const auto at = std::lower_bound(characters.begin(), characters.end(), c);
				return (*advances)[static_cast<size_t>(at - characters.begin())];
			});
	}

	MessageBoxResult DefaultMessageBoxResult(const int32 buttons) noexcept
	{
		return ((buttons == MessageBoxButtons::YesNo) || (buttons == MessageBoxButtons::YesNoCancel))
			? MessageBoxResult::Yes : MessageBoxResult::OK;
	}

	MessageBoxResult ShowMessageBox(const std::string_view title, const std::string_view text, const MessageBoxStyle style, const int32 buttons, void* window,
		const bool aboveAll) noexcept
	{
		std::optional<int> buttonID;

		try
		{
			if (LogInsteadOfShowing(title, text, style, buttons))
			{
				return DefaultMessageBoxResult(buttons);
			}

			// A helper is not the program: what it would show (a global object's constructor, made
			// again there, that fails) is the program's to show.
			if (platform::detail::IsHelperProcess())
			{
				return MessageBoxResult::Cancel;
			}

			if (IsDisplayNamed())
			{
				const TerminationEndsBoxes termination;
				const std::uint32_t owner = XWindowOf(window);
				const platform::HelperResult answer = platform::RunInHelperOfItsOwn(ShowInHelper,
					WriteMessageBoxRequest(title, text, style, buttons, owner, aboveAll));

				if (answer.outcome != platform::HelperOutcome::NotRun)
				{
					buttonID = ReadBoxAnswer(answer, buttons);
				}
				else
				{
					// No helper to be had: SDL's box from the program, its text unbroken (measuring the
					// font would set the program's locale) and where SDL puts it (over the window SDL
					// is given), still given the focus and the above state.
					ReleaseSDLWhenThreadEnds();
					buttonID = ShowWithSDL(std::string{ title }, std::string{ text }, style, buttons, static_cast<SDL_Window*>(window),
						x11::MessageBoxPlacement{ 0, std::nullopt, aboveAll });
				}
			}
		}
		catch (...)
		{
			// What it takes to show a box (a thread, a process, memory) may be missing where the
			// box matters most: the box is not shown then, and the caller goes on.
			buttonID.reset();
		}

		if (not buttonID)
		{
			// Nobody saw it, so nobody answered it; the text must not be lost.
			WriteDebugOutput(title);
			WriteDebugOutput(": ");
			WriteDebugOutput(text);
			WriteDebugOutput("\n");
			return MessageBoxResult::Cancel;
		}

		// Closing the box without a button counts as Cancel.
		return (*buttonID < 0) ? MessageBoxResult::Cancel : static_cast<MessageBoxResult>(*buttonID);
	}
}
