// Uncopyable: an empty base class that forbids copying (and so moving) its derived classes.
#pragma once

namespace qrv
{
	class Uncopyable
	{
	protected:
		Uncopyable() = default;

		~Uncopyable() = default;

	public:
		Uncopyable(const Uncopyable&) = delete;

		Uncopyable& operator=(const Uncopyable&) = delete;
	};
}
