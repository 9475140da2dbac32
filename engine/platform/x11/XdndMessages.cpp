/*
 * Turns an X client message carried by an SDL system-window event into an XdndEvent.
 * ReadXdndMessage first rejects what is not an X11 client message, then looks up the protocol's
 * atoms on the message's own display and compares the message type with them. An enter message is
 * searched for offered types, and a position message is unpacked into root coordinates. Nothing is
 * kept between calls, so the caller has to connect an enter with the messages that follow it.
 */
#include "platform/x11/XdndMessages.hpp"
#include "platform/x11/X11Properties.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <SDL_syswm.h>
#include <cstring>

namespace qrv::platform::x11
{
	namespace
	{
		struct Atoms
		{
			Atom enter = None, position = None, leave = None, drop = None, typeList = None, uriList = None,
				utf8 = None, textPlain = None, textPlainUTF8 = None;
		};

		// Asked of the server for each client message (one round trip, and they are few): a
		// display's address can come again for a connection to another server, whose atoms differ.
		[[nodiscard]]
		Atoms AtomsOf(Display* display)
		{
			// The order has to be that of the members of Atoms, which are filled from the results
			// by position.
			char* names[] = { const_cast<char*>("XdndEnter"), const_cast<char*>("XdndPosition"), const_cast<char*>("XdndLeave"),
				const_cast<char*>("XdndDrop"), const_cast<char*>("XdndTypeList"), const_cast<char*>("text/uri-list"),
				const_cast<char*>("UTF8_STRING"), const_cast<char*>("text/plain"), const_cast<char*>("text/plain;charset=utf-8") };
			Atom atoms[9] = {};
			Atoms result;

			if (XInternAtoms(display, names, 9, False, atoms))
			{
				result = Atoms{ atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8] };
			}

			return result;
		}

		// Only sets flags and clears none, so a drag that offers both files and text ends with
		// both set.
		void Offer(const Atoms& atoms, const Atom type, XdndEvent& event)
		{
			if (type == atoms.uriList)
			{
				event.files = true;
			}
			else if ((type == atoms.utf8) || (type == atoms.textPlain) || (type == atoms.textPlainUTF8) || (type == XA_STRING))
			{
				event.text = true;
			}
		}
	}

	XdndEvent ReadXdndMessage(const SDL_SysWMmsg* wm)
	{
		XdndEvent result;

		if ((wm == nullptr) || (wm->subsystem != SDL_SYSWM_X11))
		{
			return result;
		}

		const XEvent& event = wm->msg.x11.event;

		if (event.type != ClientMessage)
		{
			return result;
		}

		const XClientMessageEvent& message = event.xclient;
		const Atoms atoms = AtomsOf(message.display);

		if (message.message_type == atoms.enter)
		{
			result.message = XdndMessage::Enter;
			const Window source = static_cast<Window>(message.data.l[0]);

			// More than three types: the full list is a property of the source's window.
			if (message.data.l[1] & 1)
			{
				for (const unsigned long type : ReadProperty32(message.display, source, atoms.typeList, XA_ATOM, 1024))
				{
					Offer(atoms, static_cast<Atom>(type), result);
				}
			}

			// Items 2 to 4 hold up to three types in the message itself; they are read even when
			// the full list was, and a type seen twice changes nothing.
			for (int i = 2; i < 5; ++i)
			{
				Offer(atoms, static_cast<Atom>(message.data.l[i]), result);
			}
		}
		else if (message.message_type == atoms.position)
		{
			result.message = XdndMessage::Position;
			// One item holds both coordinates, x in the upper 16 bits and y in the lower:
			// 0x03200258 gives x 800 (0x0320) and y 600 (0x0258).
			const unsigned long packed = static_cast<unsigned long>(message.data.l[2]);
			result.rootX = static_cast<int32_t>((packed >> 16) & 0xFFFF);
			result.rootY = static_cast<int32_t>(packed & 0xFFFF);
		}
		else if (message.message_type == atoms.leave)
		{
			result.message = XdndMessage::Leave;
		}
		else if (message.message_type == atoms.drop)
		{
			result.message = XdndMessage::Drop;
		}

		return result;
	}
}
