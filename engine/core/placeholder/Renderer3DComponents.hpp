// Interfaces of the engine/renderer3d components, reduced to what start-up and the frame call.
// engine/renderer3d replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The primitive-mesh component (slot 5).
	class IMorvanePrimitiveMesh : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvanePrimitiveMesh> Create();

		virtual ~IMorvanePrimitiveMesh() = default;

		virtual void init() = 0;
	};

	/// The model component (slot 9).
	class IMorvaneModel : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneModel> Create();

		virtual ~IMorvaneModel() = default;

		virtual void init() = 0;
	};

	/// The 3D renderer (slot 11).
	class IMorvaneRenderer3D : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer3D> Create();

		virtual ~IMorvaneRenderer3D() = default;

		virtual void init() = 0;
	};

	/// The mesh component (slot 13).
	class IMorvaneMesh : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneMesh> Create();

		virtual ~IMorvaneMesh() = default;

		virtual void init() = 0;
	};
}
