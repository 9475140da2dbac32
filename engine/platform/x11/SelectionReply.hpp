// The answer to a request for a selection's contents, shared by the clipboard and the drag source.
#pragma once
#include <X11/Xlib.h>

namespace qrv::platform::x11
{
	/// A refusal (no property) to the requestor; an answer that delivers sets the property.
	[[nodiscard]] inline XSelectionEvent SelectionReply(Display* display, const XSelectionRequestEvent& request)
	{
		XSelectionEvent reply{};
		reply.type = SelectionNotify;
		reply.display = display;
		reply.requestor = request.requestor;
		reply.selection = request.selection;
		reply.target = request.target;
		reply.time = request.time;
		reply.property = None;
		return reply;
	}

	/// Where the answer goes: old clients name no property, and the target's name serves as one.
	[[nodiscard]] inline Atom ReplyProperty(const XSelectionRequestEvent& request)
	{
		return ((request.property == None) ? request.target : request.property);
	}
}
