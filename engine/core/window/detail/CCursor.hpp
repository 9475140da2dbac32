// The cursor component over SDL (CCursor) and the headless one (CCursor_Null).
#pragma once
#include <array>
#include "base/HashMap.hpp"
#include "base/String.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"

namespace qrv
{
	// Holds the pointer state, the three transforms with their product and inverse, and the cursor
	// handles. The getters return stored values, so between updates they agree with each other.
	class CCursor final : public IMorvaneCursor
	{
	public:
		CCursor();

		~CCursor() override;

		void init() override;

		bool update() override;

		[[nodiscard]] const CursorState& getState() const override { return m_state; }

		void setPos(const Point& pos) override;

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_local; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_camera; }

		[[nodiscard]] const Mat3x2& getScreenTransform() const override { return m_screen; }

		// Recomputes the scene views at once, unless the matrix equals the present one.
		void setLocalTransform(const Mat3x2& matrix) override;

		void setCameraTransform(const Mat3x2& matrix) override;

		void setScreenTransform(const Mat3x2& matrix) override;

		[[nodiscard]] bool isClippedToWindow() const override { return m_clippedToWindow; }

		void clipToWindow(bool clip) override;

		void setDefaultStyle(CursorStyle style) override;

		// Counts for the next update() only; the last valid request before it wins.
		void requestStyle(StringView name) override;

		void requestStyle(CursorStyle style) override;

		// False when the name is taken or the cursor cannot be created.
		bool registerCursor(StringView name, const Image& image, const Point& hotSpot) override;

		// Only stored and handed back; nothing in this class acts on it.
		void setExtraState(int32 state) override { m_extraState = state; }

		[[nodiscard]] int32 getExtraState() const override { return m_extraState; }

	private:
		// Raw is in client pixels, vec2 and point are in scene coordinates, and screen is on the
		// desktop.
		CursorState m_state;

		Mat3x2 m_local = Mat3x2::Identity();

		Mat3x2 m_camera = Mat3x2::Identity();

		Mat3x2 m_screen = Mat3x2::Identity();

		// Derived from the three matrices above; written by updateTransforms() alone.
		Mat3x2 m_combined = Mat3x2::Identity();

		Mat3x2 m_inverse = Mat3x2::Identity();

		bool m_clippedToWindow = false;

		// Indexed by CursorStyle. Handles are owned here and freed by the destructor.
		std::array<void*, 11> m_systemCursors{};

		// The shape last handed to SDL, kept to avoid applying it again.
		void* m_applied = nullptr;

		// What m_requested falls back to after each update.
		void* m_default = nullptr;

		void* m_requested = nullptr;

		// Owned handles by name; entries are added but not removed before destruction.
		HashMap<String, void*> m_customCursors;

		int32 m_extraState = 0;

		void updateTransforms();

		void recomputeSceneViews();

		void clip();

		void sample(bool first);
	};

	// Used with the headless renderer: setters drop their arguments, the state keeps its initial
	// values and all transforms read as identity.
	class CCursor_Null final : public IMorvaneCursor
	{
	public:
		void init() override {}

		bool update() override { return true; }

		[[nodiscard]] const CursorState& getState() const override { return m_state; }

		void setPos(const Point&) override {}

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_identity; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_identity; }

		[[nodiscard]] const Mat3x2& getScreenTransform() const override { return m_identity; }

		void setLocalTransform(const Mat3x2&) override {}

		void setCameraTransform(const Mat3x2&) override {}

		void setScreenTransform(const Mat3x2&) override {}

		[[nodiscard]] bool isClippedToWindow() const override { return false; }

		void clipToWindow(bool) override {}

		void setDefaultStyle(CursorStyle) override {}

		void requestStyle(StringView) override {}

		void requestStyle(CursorStyle) override {}

		// Reports success for any name, even a repeated one, so callers proceed as if the cursor
		// existed.
		bool registerCursor(StringView, const Image&, const Point&) override { return true; }

		void setExtraState(int32) override {}

		[[nodiscard]] int32 getExtraState() const override { return 0; }

	private:
		CursorState m_state;

		Mat3x2 m_identity = Mat3x2::Identity();
	};
}
