// Toasts over libnotify. libnotify delivers its signals (an action clicked, a notification
// closed) through a GLib main loop: the kit runs one on a thread of its own, with its own main
// context, and hands every libnotify call to that thread, so that calls and callbacks never meet.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <libnotify/notify.h>
#include "platform/toast/ToastKit.hpp"

namespace qrv::platform::toast
{
	namespace
	{
		// libnotify's close reasons.
		constexpr gint ClosedExpired = 1;
		constexpr gint ClosedDismissed = 2;
		constexpr gint ClosedByCall = 3;

		struct Toast
		{
			NotifyNotification* notification = nullptr;

			std::unique_ptr<IToastHandler> handler;

			// The service closes a toast after an action: that close is not a dismissal.
			bool activated = false;
		};

		class NotificationKit final : public IToastKit
		{
		public:
			NotificationKit()
				: m_context{ g_main_context_new() }
				, m_loop{ g_main_loop_new(m_context, FALSE) }
				, m_thread{ [this]
					{
						g_main_context_push_thread_default(m_context);
						g_main_loop_run(m_loop);
						g_main_context_pop_thread_default(m_context);
					} } {}

			~NotificationKit() override
			{
				run([this]
					{
						for (auto& [id, toast] : m_toasts)
						{
							g_signal_handlers_disconnect_by_data(toast->notification, toast.get());
							g_object_unref(toast->notification);
						}

						m_toasts.clear();

						if (m_initialized)
						{
							notify_uninit();
						}
					});

				g_main_loop_quit(m_loop);
				m_thread.join();
				g_main_loop_unref(m_loop);
				g_main_context_unref(m_context);
			}

			bool isCompatible() override
			{
				bool compatible = false;

				run([&]
					{
						// Asking the service for its name needs it running; libnotify must be set
						// up for that, and is set up again by initialize.
						const bool wasInitialized = notify_is_initted();

						if (wasInitialized || notify_init(m_appName.empty() ? "Morvane" : m_appName.c_str()))
						{
							char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
							compatible = notify_get_server_info(&name, &vendor, &version, &spec);
							g_free(name);
							g_free(vendor);
							g_free(version);
							g_free(spec);

							if (not wasInitialized)
							{
								notify_uninit();
							}
						}
					});

				return compatible;
			}

			void setAppName(const std::string& name) override
			{
				m_appName = name;
			}

			void setAppUserModelID(const std::string& id) override
			{
				m_appID = id;
			}

			bool initialize() override
			{
				run([this]
					{
						m_initialized = (notify_is_initted() || notify_init(m_appName.c_str()));
					});

				return m_initialized;
			}

			int64 show(const ToastTemplate& toast, std::unique_ptr<IToastHandler> handler) override
			{
				int64 id = -1;

				run([&]
					{
						auto record = std::make_unique<Toast>();
						record->handler = std::move(handler);

						NotifyNotification* notification = notify_notification_new(toast.title.c_str(), toast.message.c_str(), nullptr);
						record->notification = notification;

						if (not toast.imagePath.empty())
						{
							notify_notification_set_hint(notification, "image-path", g_variant_new_string(toast.imagePath.c_str()));
						}

						if (not m_appID.empty())
						{
							notify_notification_set_hint(notification, "desktop-entry", g_variant_new_string(m_appID.c_str()));
						}

						if (toast.silent)
						{
							notify_notification_set_hint(notification, "suppress-sound", g_variant_new_boolean(TRUE));
						}

						// The body is the "default" action; the buttons are numbered in order.
						notify_notification_add_action(notification, "default", "", &OnAction, record.get(), nullptr);

						for (size_t i = 0; i < toast.actions.size(); ++i)
						{
							const std::string key = std::to_string(i);
							notify_notification_add_action(notification, key.c_str(), toast.actions[i].c_str(), &OnAction, record.get(), nullptr);
						}

						g_signal_connect(notification, "closed", G_CALLBACK(&OnClosed), record.get());

						if (not notify_notification_show(notification, nullptr))
						{
							g_signal_handlers_disconnect_by_data(notification, record.get());
							g_object_unref(notification);
							return;
						}

						id = m_nextID++;
						m_toasts.emplace(id, std::move(record));
					});

				return id;
			}

			void hide(const int64 id) override
			{
				run([&]
					{
						if (const auto found = m_toasts.find(id); found != m_toasts.end())
						{
							(void)notify_notification_close(found->second->notification, nullptr);
						}
					});
			}

			void clear() override
			{
				run([&]
					{
						for (auto& [id, toast] : m_toasts)
						{
							(void)notify_notification_close(toast->notification, nullptr);
						}
					});
			}

		private:
			// A function waiting for the kit's thread, and the caller waiting for it.
			struct PendingCall
			{
				const std::function<void()>* function;
				std::mutex mutex;
				std::condition_variable done;
				bool finished = false;
			};

			// The calls not yet run, made before the kit's thread starts. Their queue's own lock, not
			// GLib's hand-over inside g_main_context_invoke, orders what a caller set up before its
			// function runs.
			std::mutex m_callsMutex;

			std::deque<PendingCall*> m_calls;

			GMainContext* m_context;

			GMainLoop* m_loop;

			std::thread m_thread;

			// The kit's thread only, from here on.
			std::map<int64, std::unique_ptr<Toast>> m_toasts;

			int64 m_nextID = 1;

			std::string m_appName;

			std::string m_appID;

			bool m_initialized = false;

			// Runs the function on the kit's thread and waits for it.
			void run(const std::function<void()>& function)
			{
				if (g_main_context_is_owner(m_context))
				{
					function();
					return;
				}

				PendingCall call{ &function };
				{
					std::lock_guard queued{ m_callsMutex };
					m_calls.push_back(&call);
				}

				g_main_context_invoke(m_context, [](gpointer data) -> gboolean
					{
						static_cast<NotificationKit*>(data)->runQueuedCalls();
						return G_SOURCE_REMOVE;
					}, this);

				std::unique_lock lock{ call.mutex };
				call.done.wait(lock, [&] { return call.finished; });
			}

			void runQueuedCalls()
			{
				for (;;)
				{
					PendingCall* call = nullptr;
					{
						std::lock_guard queued{ m_callsMutex };
						if (m_calls.empty())
						{
							return;
						}
						call = m_calls.front();
						m_calls.pop_front();
					}

					(*call->function)();
					std::lock_guard lock{ call->mutex };
					call->finished = true;
					call->done.notify_one();
				}
			}

			static void OnAction(NotifyNotification*, char* action, gpointer data)
			{
				auto* toast = static_cast<Toast*>(data);
				toast->activated = true;
				const std::string key{ action ? action : "" };
				toast->handler->activated((key == "default") ? std::nullopt : std::optional<int32>{ std::stoi(key) });
			}

			static void OnClosed(NotifyNotification* notification, gpointer data)
			{
				auto* toast = static_cast<Toast*>(data);

				if (toast->activated)
				{
					return;
				}

				switch (notify_notification_get_closed_reason(notification))
				{
				case ClosedExpired:
					toast->handler->dismissed(DismissalReason::TimedOut);
					break;
				case ClosedDismissed:
					toast->handler->dismissed(DismissalReason::UserCanceled);
					break;
				case ClosedByCall:
					toast->handler->dismissed(DismissalReason::ApplicationHidden);
					break;
				default:
					toast->handler->dismissed(DismissalReason::UserCanceled);
					break;
				}
			}
		};
	}

	std::string MakeAppUserModelID(const std::string& company, const std::string& product, const std::string& subProduct, const std::string& version)
	{
		std::vector<std::string> parts{ company, product, subProduct, version };

		while ((not parts.empty()) && parts.back().empty())
		{
			parts.pop_back();
		}

		std::string id;

		for (size_t i = 0; i < parts.size(); ++i)
		{
			id += ((i == 0) ? "" : ".") + parts[i];
		}

		return id;
	}

	std::unique_ptr<IToastKit> OpenNotificationKit()
	{
		return std::make_unique<NotificationKit>();
	}
}
