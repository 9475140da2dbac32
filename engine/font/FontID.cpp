/*
 * Destroying the holder releases its id unless that is 0; the engine is checked first because a
 * handle may outlive it.
 */
#include "font/FontID.hpp"
#include "kernel/EngineInstance.hpp"
#include "font/detail/IMorvaneFont.hpp"

namespace qrv::detail
{
	FontIDWrapper::~FontIDWrapper()
	{
		if ((m_id != 0) && EngineInstance::IsActive())
		{
			if (IMorvaneFont* font = MORVANE_ENGINE(Font))
			{
				font->release(m_id);
			}
		}
	}
}
