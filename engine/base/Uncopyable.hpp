// Uncopyable: an empty base class that forbids copying (and so moving) its derived classes.
#pragma once

namespace qrv
{
	/// An empty base class that forbids copying (and so moving) its derived classes.
	class Uncopyable
	{
	protected:
		/// Only derived classes make one.
		Uncopyable() = default;

		/// Only derived classes destroy one.
		~Uncopyable() = default;

	public:
		/// Copying is forbidden.
		///@{
		Uncopyable(const Uncopyable&) = delete;

		Uncopyable& operator=(const Uncopyable&) = delete;
		///@}
	};
}
