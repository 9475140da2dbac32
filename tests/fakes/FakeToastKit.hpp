// A toast kit for tests: it shows every toast under the ids the test lists and lets the test
// report clicks and dismissals through the handler the component gave.
#pragma once
#include <deque>
#include <map>
#include "platform/toast/ToastKit.hpp"

namespace qrv::fakes
{
	struct ToastKitScript
	{
		bool compatible = true;

		bool initializes = true;

		/// The ids given to the next shows; -1 refuses one. When empty, ids count from 1.
		std::deque<int64> ids;

		int compatibilityTests = 0;

		std::string appName;

		std::string appID;

		std::vector<platform::toast::ToastTemplate> shown;

		std::vector<int64> hidden;

		int clears = 0;

		std::map<int64, std::unique_ptr<platform::toast::IToastHandler>> handlers;

		/// What the system would report for a toast.
		platform::toast::IToastHandler& handler(const int64 id) { return *handlers.at(id); }
	};

	class FakeToastKit final : public platform::toast::IToastKit
	{
	public:
		explicit FakeToastKit(ToastKitScript& script) : m_script{ script } {}

		bool isCompatible() override
		{
			++m_script.compatibilityTests;
			return m_script.compatible;
		}

		void setAppName(const std::string& name) override { m_script.appName = name; }

		void setAppUserModelID(const std::string& id) override { m_script.appID = id; }

		bool initialize() override { return m_script.initializes; }

		int64 show(const platform::toast::ToastTemplate& toast, std::unique_ptr<platform::toast::IToastHandler> handler) override
		{
			int64 id = (m_next++);

			if (not m_script.ids.empty())
			{
				id = m_script.ids.front();
				m_script.ids.pop_front();
			}

			if (id != -1)
			{
				m_script.shown.push_back(toast);
				m_script.handlers[id] = std::move(handler);
			}

			return id;
		}

		void hide(const int64 id) override
		{
			m_script.hidden.push_back(id);
			// The system reports the hiding as it happens.
			m_script.handler(id).dismissed(platform::toast::DismissalReason::ApplicationHidden);
		}

		void clear() override { ++m_script.clears; }

	private:
		ToastKitScript& m_script;

		int64 m_next = 1;
	};
}
