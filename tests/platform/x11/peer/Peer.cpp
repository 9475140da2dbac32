// The other program of the X clipboard tests: a plain Xlib client, independent of the engine, that
// owns the CLIPBOARD selection with the given targets or reads one target from its owner.
//   peer own <target>=<file>...   serve the files' bytes (large ones in INCR pieces); prints "ready"
//                                 once it owns the selection, ends when it loses it or stdin closes
//   peer get <target> <file>      write the owner's answer to the file; prints the answer's type,
//                                 followed by " incr" when it came in pieces
//   peer targets                  prints the owner's targets, one a line
//   peer ask-and-go <target>      asks for the target into a window that it destroys at once
//   peer drag-to <x> <y> <path>...
//                                 drags the files (XDND) to the window at the root point: enters,
//                                 moves there, prints "status <1 accepted | 0>", then on "drop"
//                                 from stdin drops and prints "finished" when the target is done,
//                                 on "leave" leaves
//   peer drag-text-to <x> <y> <text>
//                                 the same with text (text/plain)
//   peer receive <x> <y> <w> <h>  a window there that takes drops of files; prints "ready", then
//                                 "position <x> <y>" for each hover and "uri <uri>" for each file
//                                 of the drop, and ends once the drop is done (or after "leave")
// Exit status: 0 done, 1 refused, 2 no answer in time, 3 usage or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
	// The largest content sent in one property. 16384 bytes still go whole, 16385 go in INCR
	// pieces.
	constexpr size_t Piece = (16 * 1024);

	Display* g_display = nullptr;

	// Owns the selections, receives the answers to conversions and names this program as the
	// source of a drag. Receive makes a second, visible window for taking drops.
	Window g_window = None;

	// False makes the server create an atom it does not know yet, so a name always gets one.
	Atom Intern(const char* name) { return XInternAtom(g_display, name, False); }

	// Waits up to `seconds` for an event of the type on our window (or any window for 0).
	bool Wait(XEvent& event, const int type, const double seconds, const Atom property = None)
	{
		// Events that do not match are taken from the queue and dropped, so a caller cannot wait
		// later for something that arrived during an earlier wait.
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);

		for (;;)
		{
			// Xlib may have read events into its own queue already, and poll on the connection
			// would not report those. XPending also sends out buffered requests, without which no
			// answer would come.
			while (XPending(g_display) > 0)
			{
				XNextEvent(g_display, &event);

				// Deleting a property raises PropertyNotify too, and ReadProperty deletes what it
				// reads, so only new values count.
				if ((event.type == type) && ((type != PropertyNotify)
					|| ((event.xproperty.atom == property) && (event.xproperty.state == PropertyNewValue))))
				{
					return true;
				}
			}

			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();

			if (left <= 0)
			{
				return false;
			}

			pollfd fd{ ConnectionNumber(g_display), POLLIN, 0 };
			// The result of poll does not matter: the loop looks at the queue and the deadline
			// again either way.
			poll(&fd, 1, static_cast<int>(left));
		}
	}

	bool ReadProperty(const Atom property, std::string& bytes, Atom& type, int& format)
	{
		unsigned long count = 0, after = 0;
		unsigned char* data = nullptr;

		// The length is in units of four bytes and large enough to take the whole property at
		// once. True deletes the property after reading, which in an INCR transfer asks the owner
		// for the next piece. Type None means the property does not exist.
		if ((XGetWindowProperty(g_display, g_window, property, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format,
			&count, &after, &data) != Success) || (type == None))
		{
			return false;
		}

		// Xlib hands out format 32 items as longs, whatever their size on the wire. Where a long
		// has 8 bytes, three atoms give 24 bytes here.
		const size_t unit = ((format == 8) ? 1 : (format == 16) ? sizeof(short) : sizeof(long));
		bytes.assign(reinterpret_cast<char*>(data), count * unit);
		XFree(data);
		return true;
	}

	// Set when the last answer came in INCR pieces.
	bool g_incremental = false;

	// Asks the clipboard's owner for one target and waits for the answer on g_window. The result
	// is the exit status: 0 with the bytes filled in, 1 when the owner refused, 2 when an answer
	// or a piece did not come within 20 seconds.
	int Get(const char* targetName, std::string& bytes, Atom& type, int& format)
	{
		const Atom clipboard = Intern("CLIPBOARD"), property = Intern("PEER_DATA"), incr = Intern("INCR");
		XConvertSelection(g_display, clipboard, Intern(targetName), property, g_window, CurrentTime);
		XEvent event;

		if (not Wait(event, SelectionNotify, 20))
		{
			return 2;
		}

		if ((event.xselection.property == None) || (not ReadProperty(property, bytes, type, format)))
		{
			return 1;
		}

		if (type != incr)
		{
			return 0;
		}

		// An answer of type INCR carries only a size, not content, so it is thrown away. Reading
		// it has deleted the property, and that starts the transfer.
		bytes.clear();
		g_incremental = true;

		for (;;)
		{
			if (not Wait(event, PropertyNotify, 20, property))
			{
				return 2;
			}

			std::string piece;

			if (not ReadProperty(property, piece, type, format))
			{
				// The notice can belong to a value that has been read and deleted already; the
				// next one is waited for.
				continue;
			}

			// An empty piece marks the end. By now type holds the type of the pieces instead of
			// INCR, and that is what the caller prints.
			if (piece.empty())
			{
				return 0;
			}

			bytes += piece;
		}
	}

	// One INCR transfer under way, found again by its window and property. Several can run side by
	// side.
	struct Outgoing
	{
		Window requestor;

		Atom property;

		Atom type;

		// Points into the map given to Own, which stays unchanged while Own runs.
		const std::string* data;

		// Bytes already sent.
		size_t offset;
	};

	int Own(const std::map<Atom, std::string>& held)
	{
		const Atom clipboard = Intern("CLIPBOARD"), targets = Intern("TARGETS"), incr = Intern("INCR");
		XSetSelectionOwner(g_display, clipboard, g_window, CurrentTime);

		// Setting the owner reports no failure, so the server is asked who owns the selection now.
		if (XGetSelectionOwner(g_display, clipboard) != g_window)
		{
			return 1;
		}

		std::cout << "ready" << std::endl;
		std::vector<Outgoing> outgoing;

		for (;;)
		{
			while (XPending(g_display) > 0)
			{
				XEvent event;
				XNextEvent(g_display, &event);

				// Another program has taken the clipboard.
				if (event.type == SelectionClear)
				{
					return 0;
				}

				if (event.type == SelectionRequest)
				{
					const XSelectionRequestEvent& request = event.xselectionrequest;
					XSelectionEvent reply{};
					reply.type = SelectionNotify;
					reply.requestor = request.requestor;
					reply.selection = request.selection;
					reply.target = request.target;
					reply.time = request.time;
					// None tells the requestor that it was refused. It stays so unless one of the
					// branches below stores an answer.
					reply.property = None;

					if (request.target == targets)
					{
						// Format 32 data is passed to Xlib as longs, so the atoms are widened.
						// TARGETS itself heads the list.
						std::vector<long> atoms{ static_cast<long>(targets) };

						for (const auto& [target, data] : held)
						{
							atoms.push_back(static_cast<long>(target));
						}

						XChangeProperty(g_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
							reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
						reply.property = request.property;
					}
					else if (const auto it = held.find(request.target); it != held.end())
					{
						if (it->second.size() <= Piece)
						{
							XChangeProperty(g_display, request.requestor, request.property, request.target, 8, PropModeReplace,
								reinterpret_cast<const unsigned char*>(it->second.data()), static_cast<int>(it->second.size()));
						}
						else
						{
							// Deletions on the requestor's window pace the transfer. They are
							// selected before the property is written, or the first one could be
							// missed and the transfer would never start.
							XSelectInput(g_display, request.requestor, PropertyChangeMask);
							long size = static_cast<long>(it->second.size());
							XChangeProperty(g_display, request.requestor, request.property, incr, 32, PropModeReplace,
								reinterpret_cast<unsigned char*>(&size), 1);
							// Nothing of the content is sent yet; the first piece follows when the
							// requestor deletes the INCR property.
							outgoing.push_back({ request.requestor, request.property, request.target, &it->second, 0 });
						}

						reply.property = request.property;
					}

					XSendEvent(g_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
				}
				else if ((event.type == PropertyNotify) && (event.xproperty.state == PropertyDelete))
				{
					for (auto it = outgoing.begin(); it != outgoing.end(); ++it)
					{
						if ((it->requestor == event.xproperty.window) && (it->property == event.xproperty.atom))
						{
							// 40000 bytes go out as 16384, 16384 and 7232. The next deletion gives
							// a size of 0, and that empty write tells the requestor it has
							// everything.
							const size_t size = std::min(Piece, it->data->size() - it->offset);
							XChangeProperty(g_display, it->requestor, it->property, it->type, 8, PropModeReplace,
								reinterpret_cast<const unsigned char*>(it->data->data() + it->offset), static_cast<int>(size));
							it->offset += size;

							if (size == 0)
							{
								outgoing.erase(it);
							}

							// The iterator is no longer valid after the erase, and one deletion
							// concerns one transfer.
							break;
						}
					}
				}
			}

			// poll waits without a limit, so the replies have to be sent before it.
			XFlush(g_display);
			pollfd fds[2] = { { ConnectionNumber(g_display), POLLIN, 0 }, { 0, POLLIN, 0 } };
			poll(fds, 2, -1);

			if (fds[1].revents & (POLLIN | POLLHUP))
			{
				char c;

				// What is written to the input is read and ignored; only its end stops the
				// program.
				if (read(0, &c, 1) <= 0)
				{
					return 0;
				}
			}
		}
	}

	struct Xdnd
	{
		Atom aware, selection, enter, position, status, leave, drop, finished, actionCopy, uriList;
	};

	Xdnd XdndAtoms()
	{
		// The values follow the order of the struct's members, so a new atom has to go to the same
		// place in both.
		return { Intern("XdndAware"), Intern("XdndSelection"), Intern("XdndEnter"), Intern("XdndPosition"),
			Intern("XdndStatus"), Intern("XdndLeave"), Intern("XdndDrop"), Intern("XdndFinished"),
			Intern("XdndActionCopy"), Intern("text/uri-list") };
	}

	void SendClient(const Window to, const Atom type, const long l0, const long l1, const long l2, const long l3, const long l4)
	{
		XEvent event{};
		event.xclient.type = ClientMessage;
		event.xclient.window = to;
		event.xclient.message_type = type;
		event.xclient.format = 32;
		event.xclient.data.l[0] = l0;
		event.xclient.data.l[1] = l1;
		event.xclient.data.l[2] = l2;
		event.xclient.data.l[3] = l3;
		event.xclient.data.l[4] = l4;
		// With an empty event mask the message goes to the client that created the window,
		// whatever events it has selected.
		XSendEvent(g_display, to, False, NoEventMask, &event);
		XFlush(g_display);
	}

	// The window under the root point that says it takes drops.
	Window AwareWindowAt(const Xdnd& atoms, const int x, const int y)
	{
		const Window root = DefaultRootWindow(g_display);
		Window window = root;

		// Goes down from the root one child at a time. A window manager may put a program's window
		// inside a frame, so the outermost window at the point need not be the one with XdndAware.
		// The first one that has it is taken, at most 16 levels down.
		for (int depth = 0; depth < 16; ++depth)
		{
			int cx = 0, cy = 0;
			Window child = None;

			if ((not XTranslateCoordinates(g_display, root, window, x, y, &cx, &cy, &child)) || (child == None))
			{
				return None;
			}

			window = child;
			Atom type = None;
			int format = 0;
			unsigned long count = 0, after = 0;
			unsigned char* data = nullptr;

			// Asks for one item and leaves the property in place. Data can be non-null with no
			// items in it, so the count is checked separately.
			if ((XGetWindowProperty(g_display, window, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) == Success) && data)
			{
				XFree(data);

				if (count == 1)
				{
					return window;
				}
			}
		}

		return None;
	}

	// Waits for a client message of the type, serving the drag's selection meanwhile.
	bool WaitClient(XEvent& event, const Atom type, const Atom offered, const std::string& payload, const Xdnd& atoms,
		const double seconds)
	{
		// The target may ask for the data while it is hovered or after the drop. If requests were
		// not answered here, the target would wait for the data and this program for the target.
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);

		for (;;)
		{
			while (XPending(g_display) > 0)
			{
				XNextEvent(g_display, &event);

				if ((event.type == ClientMessage) && (event.xclient.message_type == type))
				{
					return true;
				}

				if ((event.type == SelectionRequest) && (event.xselectionrequest.selection == atoms.selection))
				{
					const XSelectionRequestEvent& request = event.xselectionrequest;
					XSelectionEvent reply{};
					reply.type = SelectionNotify;
					reply.requestor = request.requestor;
					reply.selection = request.selection;
					reply.target = request.target;
					reply.time = request.time;
					reply.property = None;

					// The drag offers a single type; a request for another one is answered with
					// property None.
					if (request.target == offered)
					{
						XChangeProperty(g_display, request.requestor, request.property, offered, 8, PropModeReplace,
							reinterpret_cast<const unsigned char*>(payload.data()), static_cast<int>(payload.size()));
						reply.property = request.property;
					}

					XSendEvent(g_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
					XFlush(g_display);
				}
			}

			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();

			if (left <= 0)
			{
				return false;
			}

			pollfd fd{ ConnectionNumber(g_display), POLLIN, 0 };
			poll(&fd, 1, static_cast<int>(left));
		}
	}

	[[nodiscard]]
	std::string UriListOf(const std::vector<std::string>& paths)
	{
		std::string uriList;

		for (const auto& path : paths)
		{
			uriList += "file://";

			for (const char c : path)
			{
				uriList += ((c == ' ') ? std::string{ "%20" } : std::string(1, c));
			}

			uriList += "\r\n";
		}

		return uriList;
	}

	// Plays the source's side of XDND with messages alone; the pointer is neither read nor moved.
	// It returns 1 when no window at the point takes drops and 2 when the target does not answer
	// in time.
	int DragTo(const int x, const int y, const Atom offered, const std::string& payload)
	{
		const Xdnd atoms = XdndAtoms();
		const Window target = AwareWindowAt(atoms, x, y);

		if (target == None)
		{
			return 1;
		}

		// Ownership comes before the enter message, since the target may ask for the data as soon
		// as it knows of the drag.
		XSetSelectionOwner(g_display, atoms.selection, g_window, CurrentTime);
		// The top byte of the second value is the protocol version, 5. Its lowest bit is clear,
		// meaning that the types fit in the last three values; one is used here.
		SendClient(target, atoms.enter, static_cast<long>(g_window), (5L << 24), static_cast<long>(offered), 0, 0);
		// The root position is packed with x in the upper 16 bits: 150, 115 becomes 150 * 65536 +
		// 115 = 9830515.
		SendClient(target, atoms.position, static_cast<long>(g_window), 0, ((static_cast<long>(x) << 16) | y), CurrentTime,
			static_cast<long>(atoms.actionCopy));
		XEvent event;

		if (not WaitClient(event, atoms.status, offered, payload, atoms, 20))
		{
			return 2;
		}

		// Bit 0 says whether the target would take the drop. endl is needed because the output is
		// a pipe and the test waits for this line.
		std::cout << "status " << (event.xclient.data.l[1] & 1) << std::endl;
		std::string line;
		std::getline(std::cin, line);

		// Anything other than "drop", the end of the input included, calls the drag off.
		if (line != "drop")
		{
			SendClient(target, atoms.leave, static_cast<long>(g_window), 0, 0, 0, 0);
			return 0;
		}

		SendClient(target, atoms.drop, static_cast<long>(g_window), 0, CurrentTime, 0, 0);

		// The target usually fetches the data now, and WaitClient serves it until the target
		// reports that it is done.
		if (not WaitClient(event, atoms.finished, offered, payload, atoms, 20))
		{
			return 2;
		}

		std::cout << "finished" << std::endl;
		return 0;
	}

	int Receive(const int x, const int y, const int width, const int height)
	{
		const Xdnd atoms = XdndAtoms();
		XSetWindowAttributes attributes{};
		// Keeps a window manager from moving or framing the window, so it lies exactly where the
		// test asked. StructureNotifyMask brings the MapNotify waited for below.
		attributes.override_redirect = True;
		attributes.event_mask = (StructureNotifyMask | PropertyChangeMask);
		const Window window = XCreateWindow(g_display, DefaultRootWindow(g_display), x, y, static_cast<unsigned>(width),
			static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent, (CWOverrideRedirect | CWEventMask), &attributes);
		const long version = 5;
		// The value is the protocol version. It is set before the window is mapped, so a source
		// that finds the window also finds it ready for drops.
		XChangeProperty(g_display, window, atoms.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
		XMapRaised(g_display, window);
		XEvent event;

		if (not Wait(event, MapNotify, 20))
		{
			return 2;
		}

		XSync(g_display, False);
		std::cout << "ready" << std::endl;
		// One minute for the whole drag. The wait inside the loop is cut into single seconds so
		// that this limit is looked at even when no message comes.
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{ 60 };
		Window source = None;

		while (std::chrono::steady_clock::now() < deadline)
		{
			if (not Wait(event, ClientMessage, 1))
			{
				continue;
			}

			const XClientMessageEvent& message = event.xclient;

			if (message.message_type == atoms.enter)
			{
				// Remembered for the finished message, because waiting for the data reuses the
				// event that message refers to.
				source = static_cast<Window>(message.data.l[0]);
			}
			else if (message.message_type == atoms.position)
			{
				// Undoes the packing of the position: x from the upper 16 bits, y from the lower.
				const long packed = message.data.l[2];
				std::cout << "position " << ((packed >> 16) & 0xFFFF) << " " << (packed & 0xFFFF) << std::endl;
				// The 1 accepts the drop at this point. The rectangle is left empty, so it names
				// no area in which the source could stop sending positions.
				SendClient(static_cast<Window>(message.data.l[0]), atoms.status, static_cast<long>(window), 1, 0, 0,
					static_cast<long>(atoms.actionCopy));
			}
			else if (message.message_type == atoms.leave)
			{
				std::cout << "leave" << std::endl;
				return 0;
			}
			else if (message.message_type == atoms.drop)
			{
				const Atom property = Intern("PEER_DROP");
				// Uses the time the drop message carries, so the source can tell which drag the
				// request belongs to.
				XConvertSelection(g_display, atoms.selection, atoms.uriList, property, window, static_cast<Time>(message.data.l[2]));

				if (not Wait(event, SelectionNotify, 20))
				{
					return 2;
				}

				std::string bytes;
				Atom type = None;
				int format = 0;
				unsigned long count = 0, after = 0;
				unsigned char* data = nullptr;

				// The data arrives on this function's own window, so ReadProperty, which reads
				// from g_window, cannot be used. Without data, bytes stays empty and no uri is
				// printed.
				if ((event.xselection.property != None) && (XGetWindowProperty(g_display, window, property, 0, 0x7FFFFFF, True,
					AnyPropertyType, &type, &format, &count, &after, &data) == Success) && data)
				{
					bytes.assign(reinterpret_cast<char*>(data), count);
					XFree(data);
				}

				size_t start = 0;

				while (start < bytes.size())
				{
					size_t end = bytes.find('\n', start);
					// A last line without a newline counts as well. "a\r\nb" gives "a" and "b",
					// and after "b" start lies past the end, which stops the loop.
					end = ((end == std::string::npos) ? bytes.size() : end);
					std::string uri = bytes.substr(start, end - start);

					if ((not uri.empty()) && (uri.back() == '\r'))
					{
						uri.pop_back();
					}

					if (not uri.empty())
					{
						std::cout << "uri " << uri << "\n";
					}

					start = (end + 1);
				}

				// Sent only once the data has been fetched, since the source may give the data up
				// after this. The 1 and the action say that the drop was taken as a copy.
				SendClient((source != None) ? source : static_cast<Window>(message.data.l[0]), atoms.finished,
					static_cast<long>(window), 1, static_cast<long>(atoms.actionCopy), 0, 0);
				// endl also flushes the uri lines, so the test reads them before "done".
				std::cout << "done" << std::endl;
				return 0;
			}
		}

		return 2;
	}
}

int main(int argc, char** argv)
{
	// The argument count is looked at first, so a call without a command opens no display.
	if ((argc < 2) || (not (g_display = XOpenDisplay(nullptr))))
	{
		return 3;
	}

	XSetWindowAttributes attributes{};
	attributes.event_mask = PropertyChangeMask;
	// An unmapped window is enough for owning selections and receiving answers. PropertyChangeMask
	// is there for Get, which learns of INCR pieces through it.
	g_window = XCreateWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
		CWEventMask, &attributes);
	const std::string command = argv[1];

	if (command == "own")
	{
		std::map<Atom, std::string> held;

		for (int i = 2; i < argc; ++i)
		{
			const std::string arg = argv[i];
			// Splits at the first equals sign, so the file's path may contain more of them but the
			// target's name may not.
			const size_t eq = arg.find('=');

			if (eq == std::string::npos)
			{
				return 3;
			}

			std::ifstream file{ arg.substr(eq + 1), std::ios::binary };
			// A target given twice keeps its last file, and a file that cannot be opened is held
			// as empty content.
			held[Intern(arg.substr(0, eq).c_str())] = std::string{ std::istreambuf_iterator<char>{ file }, {} };
		}

		return Own(held);
	}

	if ((command == "get") && (argc == 4))
	{
		std::string bytes;
		Atom type = None;
		int format = 0;
		const int status = Get(argv[2], bytes, type, format);

		if (status == 0)
		{
			// The file is written only after a complete answer; otherwise the exit status alone
			// tells what happened.
			std::ofstream{ argv[3], std::ios::binary }.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
			char* name = XGetAtomName(g_display, type);
			std::cout << name << (g_incremental ? " incr" : "") << std::endl;
			XFree(name);
		}

		return status;
	}

	if ((command == "ask-and-go") && (argc == 3))
	{
		const Window gone = XCreateWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
		XConvertSelection(g_display, Intern("CLIPBOARD"), Intern(argv[2]), Intern("PEER_DATA"), gone, CurrentTime);
		// The window is gone right after the request, so the owner may find no window to write its
		// answer to.
		XDestroyWindow(g_display, gone);
		// Makes sure the server has handled the request and the destruction before the program
		// ends.
		XSync(g_display, False);
		return 0;
	}

		if (command == "targets")
	{
		std::string bytes;
		Atom type = None;
		int format = 0;
		const int status = Get("TARGETS", bytes, type, format);

		// ReadProperty stores each atom as a long, so the bytes are walked in that step: 24 bytes
		// hold three atoms where a long has 8. After a failure the loop does not run.
		for (size_t i = 0; (status == 0) && (i + sizeof(long) <= bytes.size()); i += sizeof(long))
		{
			long atom = 0;
			// Copied because the string's bytes need not be aligned for a long.
			std::memcpy(&atom, bytes.data() + i, sizeof(long));
			char* name = XGetAtomName(g_display, static_cast<Atom>(atom));
			std::cout << name << "\n";
			XFree(name);
		}

		return status;
	}

	if ((command == "drag-to") && (argc >= 5))
	{
		// Everything from the fifth argument on is a path, and at least one is required.
		return DragTo(std::atoi(argv[2]), std::atoi(argv[3]), Intern("text/uri-list"),
			UriListOf(std::vector<std::string>(argv + 4, argv + argc)));
	}

	if ((command == "drag-text-to") && (argc == 5))
	{
		return DragTo(std::atoi(argv[2]), std::atoi(argv[3]), Intern("text/plain"), argv[4]);
	}

	if ((command == "receive") && (argc == 6))
	{
		return Receive(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
	}

	// An unknown command and a known one with the wrong number of arguments both end here.
	return 3;
}
