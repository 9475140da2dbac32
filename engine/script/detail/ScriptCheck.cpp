/*
 * Finds out whether building a module would end the process, by building the same sections in a
 * helper process first. WriteCheckRequest packs the engine's properties and the sections into
 * bytes, CheckInHelper sends them, and in the helper BuildModuleToCheck hands them to
 * BuildCheckRequest and writes the answer back. SharedDeclarations supplies the modules that have
 * to be built before the checked one. The writing and reading functions mirror each other field by
 * field, so a change of layout has to be made on both sides.
 */
#include "script/detail/ScriptCheck.hpp"
#include <angelscript.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include "platform/process/HelperMessage.hpp"
#include "platform/process/HelperProcess.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptRun.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Long enough for the largest module a program builds; a check stuck longer has not run.
		constexpr std::chrono::seconds CheckTimeLimit{ 60 };

		// Holds views, not copies, so the bytes they were taken from have to stay alive until the
		// module is built.
		struct SectionView
		{
			std::string_view name;

			std::string_view text;

			int32 lineOffset = 0;
		};

		void PutSections(platform::HelperMessageWriter& request, const std::vector<ScriptSection>& sections)
		{
			request.put(static_cast<uint32>(sections.size()));
			for (const ScriptSection& section : sections)
			{
				request.put(std::string_view{ section.name });
				request.put(std::string_view{ section.text });
				request.put(static_cast<int32>(section.lineOffset));
			}
		}

		// On false, the sections read so far stay in the list, and the caller has to drop the
		// whole request.
		[[nodiscard]] bool TakeSections(platform::HelperMessageReader& reader, std::vector<SectionView>& sections)
		{
			uint32 count = 0;
			if (not reader.take(count))
			{
				return false;
			}
			// The list grows as sections are read and nothing is reserved from the count, so a
			// count that is too high ends at the first failed take.
			for (uint32 i = 0; i < count; ++i)
			{
				SectionView section;
				if ((not reader.take(section.name)) || (not reader.take(section.text)) || (not reader.take(section.lineOffset)))
				{
					return false;
				}
				sections.push_back(section);
			}
			return true;
		}

		// Build's result is dropped on purpose: a build with errors is still one that came to its
		// end. Null when the engine makes no module.
		[[nodiscard]] asIScriptModule* BuildModule(asIScriptEngine& engine, const char* name, const std::vector<SectionView>& sections)
		{
			asIScriptModule* const module = engine.GetModule(name, asGM_ALWAYS_CREATE);
			if (module)
			{
				for (const SectionView& section : sections)
				{
					AddScriptSection(*module, std::string{ section.name }, section.text, section.lineOffset);
				}
				(void)module->Build();
			}
			return module;
		}

		// The compiler names an external shared entity it cannot find only in its message.
		void NoteMissingEntity(const asSMessageInfo* message, void* param)
		{
			// Has to match the start of the compiler's message letter by letter, otherwise a
			// missing entity goes unnoticed and the check reports Builds.
			constexpr std::string_view Prefix = "External shared entity '";
			auto& missing = *static_cast<std::optional<std::string>*>(param);
			if ((not missing) && (message->type == asMSGTYPE_ERROR) && message->message)
			{
				std::string_view text{ message->message };
				if (text.starts_with(Prefix))
				{
					// With "External shared entity 'Foo' not found", the rest is "Foo' not found",
					// the quote is at 3, and "Foo" is kept. Later messages leave the first name as
					// it is.
					text.remove_prefix(Prefix.size());
					missing = std::string{ text.substr(0, text.find('\'')) };
				}
			}
		}

		// In the helper: builds the request's modules in an engine set up as the script component's.
		// The engine is set up once (its registrations take far longer than a build) and keeps no
		// module between two checks. The answer: whether the checked module missed a shared entity.
		bool BuildModuleToCheck(const std::span<const uint8> input, const int outputFD)
		{
			// Runs at the first check only; if no engine could be made, the null stays and later
			// checks in this process fail too.
			static asIScriptEngine* const engine = []
				{
					asIScriptEngine* const made = asCreateScriptEngine();
					if (made)
					{
						SetUpScriptEngine(made);
					}
					return made;
				}();
			if (engine == nullptr)
			{
				return false;
			}

			const std::optional<CheckAnswer> answer = BuildCheckRequest(*engine, input);
			if (not answer)
			{
				return false;
			}
			platform::HelperMessageWriter output;
			// Flag and text are both written even when nothing is missing, so the answer has one
			// fixed layout.
			output.put(static_cast<uint8>(answer->missing.has_value()));
			output.put(std::string_view{ answer->missing.value_or(std::string{}) });
			return platform::WriteAll(outputFD, output.bytes().data(), output.bytes().size());
		}

		MORVANE_HELPER_WORK(BuildModuleToCheck);

		[[nodiscard]] std::optional<CheckAnswer> ReadCheckAnswer(const std::span<const uint8> bytes)
		{
			platform::HelperMessageReader reader{ bytes };
			uint8 missed = 0;
			std::string_view missing;
			// A flag other than 0 or 1, or bytes left over, makes the whole answer unreadable
			// instead of being taken for a good build.
			if ((not reader.take(missed)) || (1 < missed) || (not reader.take(missing)) || (reader.left() != 0))
			{
				return std::nullopt;
			}
			CheckAnswer answer;
			if (missed)
			{
				answer.missing = std::string{ missing };
			}
			return answer;
		}
	}

	void AddScriptSection(asIScriptModule& module, const std::string& name, const std::string_view text, const int lineOffset)
	{
		constexpr std::string_view Blank{ " " };
		const std::string_view added = (text.empty() ? Blank : text);
		(void)module.AddScriptSection(name.c_str(), added.data(), added.size(), lineOffset);
	}

	// ---- The modules that declared shared entities ----------------------------------------------

	SharedDeclarations& SharedDeclarations::Of(asIScriptEngine& engine)
	{
		// The same user data number serves twice: on the engine it holds this object's pointer, on
		// a module it holds the entry's token.
		if (auto* const held = static_cast<SharedDeclarations*>(engine.GetUserData(detail::SharedDeclarationsUserData)))
		{
			return *held;
		}
		auto* const made = new SharedDeclarations{ engine };
		engine.SetUserData(made, detail::SharedDeclarationsUserData);
		engine.SetEngineUserDataCleanupCallback(&Release, detail::SharedDeclarationsUserData);
		return *made;
	}

	void SharedDeclarations::Release(asIScriptEngine* engine)
	{
		delete static_cast<SharedDeclarations*>(engine->GetUserData(detail::SharedDeclarationsUserData));
	}

	void SharedDeclarations::forgetDiscarded()
	{
		std::unordered_set<uint64> held;
		for (asUINT i = 0; i < m_engine.GetModuleCount(); ++i)
		{
			if (const asIScriptModule* const module = m_engine.GetModuleByIndex(i))
			{
				// A module that was never noted has null here, which reads as 0; tokens start at
				// 1, so it keeps no entry alive.
				held.insert(static_cast<uint64>(reinterpret_cast<std::uintptr_t>(module->GetUserData(detail::SharedDeclarationsUserData))));
			}
		}
		std::erase_if(m_entries, [&held](const Entry& entry) { return (not held.contains(entry.token)); });
	}

	void SharedDeclarations::add(asIScriptModule& module, DeclaringModule declaring)
	{
		// Has to come before the comparison, or the entry of a discarded module could pass for a
		// duplicate and the new module would not be noted.
		forgetDiscarded();
		if (std::any_of(m_entries.begin(), m_entries.end(), [&declaring](const Entry& entry) { return (entry.module.sections == declaring.sections); }))
		{
			return;
		}
		const uint64 token = m_nextToken++;
		module.SetUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(token)), detail::SharedDeclarationsUserData);
		m_entries.push_back(Entry{ std::move(declaring), token });
	}

	// The pointers returned lead into m_entries, so they hold only until the next call of add or
	// declaring, both of which may erase entries.
	std::vector<const DeclaringModule*> SharedDeclarations::declaring(std::vector<std::string> taken)
	{
		forgetDiscarded();
		// Marks entries by index, so the result follows build order, not the order of discovery.
		// If entry 0 declares B, and entry 1 declares A and takes B, then asking for A picks 1,
		// then 0, and returns 0, 1.
		std::vector<bool> chosen(m_entries.size(), false);
		std::unordered_set<std::string> looked;
		// `taken` grows with what the chosen modules take in turn.
		for (size_t n = 0; n < taken.size(); ++n)
		{
			// Also ends the loop when two modules take entities from each other.
			if (not looked.insert(taken[n]).second)
			{
				continue;
			}
			// A copy, because the insert below may reallocate `taken` while the name is still
			// being compared.
			const std::string name = taken[n];
			for (size_t i = 0; i < m_entries.size(); ++i)
			{
				const DeclaringModule& module = m_entries[i].module;
				if ((not chosen[i]) && (std::find(module.declared.begin(), module.declared.end(), name) != module.declared.end()))
				{
					chosen[i] = true;
					taken.insert(taken.end(), module.taken.begin(), module.taken.end());
				}
			}
		}

		std::vector<const DeclaringModule*> modules;
		for (size_t i = 0; i < m_entries.size(); ++i)
		{
			if (chosen[i])
			{
				modules.push_back(&m_entries[i].module);
			}
		}
		return modules;
	}

	// ---- The request and its build ---------------------------------------------------------------

	// The engine properties, the checked module's sections, then (when there are any) the modules
	// built before it, each with its sections.
	std::vector<uint8> WriteCheckRequest(const asIScriptEngine& engine, const std::vector<ScriptSection>& sections,
		const std::vector<std::vector<ScriptSection>>& before)
	{
		platform::HelperMessageWriter request;
		// Properties are numbered from 1, so there is one fewer than asEP_LAST_PROPERTY: if that
		// were 5, the count would be 4, for 1 to 4.
		request.put(static_cast<uint32>(asEP_LAST_PROPERTY - 1));
		for (int property = 1; property < asEP_LAST_PROPERTY; ++property)
		{
			request.put(static_cast<uint32>(property));
			request.put(static_cast<uint64>(engine.GetEngineProperty(static_cast<asEEngineProp>(property))));
		}
		PutSections(request, sections);
		// Without such modules not even a zero count is written; the reader tells the two cases
		// apart by whether bytes are left.
		if (not before.empty())
		{
			request.put(static_cast<uint32>(before.size()));
			for (const std::vector<ScriptSection>& module : before)
			{
				PutSections(request, module);
			}
		}
		return std::vector<uint8>(request.bytes().begin(), request.bytes().end());
	}

	std::optional<CheckAnswer> BuildCheckRequest(asIScriptEngine& engine, const std::span<const uint8> request)
	{
		platform::HelperMessageReader reader{ request };
		uint32 propertyCount = 0;
		// The count is bounded before it sizes the vector below.
		if ((not reader.take(propertyCount)) || (asEP_LAST_PROPERTY < propertyCount))
		{
			return std::nullopt;
		}
		std::vector<std::pair<uint32, uint64>> properties(propertyCount);
		for (auto& [property, value] : properties)
		{
			if ((not reader.take(property)) || (not reader.take(value)))
			{
				return std::nullopt;
			}
		}
		std::vector<SectionView> checked;
		if (not TakeSections(reader, checked))
		{
			return std::nullopt;
		}
		std::vector<std::vector<SectionView>> before;
		if (reader.left() != 0)
		{
			uint32 count = 0;
			if (not reader.take(count))
			{
				return std::nullopt;
			}
			for (uint32 i = 0; i < count; ++i)
			{
				if (not TakeSections(reader, before.emplace_back()))
				{
					return std::nullopt;
				}
			}
		}
		if (reader.left() != 0)
		{
			return std::nullopt;
		}

		// Reached only once the whole request has been read, so a malformed one leaves the
		// engine's properties untouched.
		for (const auto& [property, value] : properties)
		{
			engine.SetEngineProperty(static_cast<asEEngineProp>(property), static_cast<asPWORD>(value));
		}
		// These two come after the copied properties, which would otherwise overwrite them.
		engine.SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, 0);
		engine.SetEngineProperty(asEP_COPY_SCRIPT_SECTIONS, 1);

		std::vector<asIScriptModule*> built;
		for (size_t i = 0; i < before.size(); ++i)
		{
			// Named "declared0", "declared1" and so on, and kept until the checked module is
			// built, so that it can find their shared entities.
			built.push_back(BuildModule(engine, ("declared" + std::to_string(i)).c_str(), before[i]));
		}
		CheckAnswer answer;
		// Set only now, so that entities missed by the earlier modules don't count as missed by
		// the checked one.
		engine.SetMessageCallback(asFUNCTION(NoteMissingEntity), &answer.missing, asCALL_CDECL);
		built.push_back(BuildModule(engine, "check", checked));
		// The callback points into the local answer, and the engine outlives this call.
		engine.ClearMessageCallback();

		for (asIScriptModule* const module : built)
		{
			if (module)
			{
				module->Discard();
			}
		}
		// The engine serves later checks, so what the discarded modules left to the collector is
		// freed here.
		engine.GarbageCollect();
		return answer;
	}

	CheckResult CheckInHelper(const std::span<const uint8> request)
	{
		// Builds comes out of a single path: Done, a readable answer and no missing entity. Ended
		// becomes Ends, and everything else becomes NotRun with a reason.
		const platform::HelperResult result = platform::RunInHelper(&BuildModuleToCheck, request, CheckTimeLimit);
		switch (result.outcome)
		{
		case platform::HelperOutcome::Done:
			if (const std::optional<CheckAnswer> answer = ReadCheckAnswer(result.output.bytes()))
			{
				if (answer->missing)
				{
					return CheckResult{ CheckResult::NotRun, ("it has no module that declares the shared entity '" + *answer->missing + "'") };
				}
				return CheckResult{ CheckResult::Builds, {} };
			}
			return CheckResult{ CheckResult::NotRun, "the helper process's answer could not be read" };
		case platform::HelperOutcome::Ended:
			return CheckResult{ CheckResult::Ends, {} };
		case platform::HelperOutcome::TimedOut:
			return CheckResult{ CheckResult::NotRun, ("it did not end within " + std::to_string(CheckTimeLimit.count()) + " s") };
		case platform::HelperOutcome::Failed:
			return CheckResult{ CheckResult::NotRun, "the helper process could not build the module" };
		case platform::HelperOutcome::NotRun:
		default:
			return CheckResult{ CheckResult::NotRun, result.why };
		}
	}
}
