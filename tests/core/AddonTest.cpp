/*
 * Checks the order in which CAddon calls its add-ons, how it treats taken and unknown names, and
 * what a failing update does to the rest of the frame. Each test registers JournalAddon objects
 * that write their calls into one shared vector, then compares the vector with the expected
 * sequence. The journal is declared before the registry and so outlives the add-ons, whose
 * destructors still write to it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/addon/detail/CAddon.hpp"

using namespace qrv;

namespace
{
	// Appends "<name>.<hook>" to a shared journal for each call.
	struct JournalAddon : IAddon
	{
		JournalAddon(std::vector<std::string>& journal, std::string name, bool updateResult = true)
			: m_journal{ journal }, m_name{ std::move(name) }, m_updateResult{ updateResult } {}

		~JournalAddon() override { m_journal.push_back(m_name + ".destroyed"); }

		bool update() override
		{
			m_journal.push_back(m_name + ".update");
			return m_updateResult;
		}

		void draw() const override { m_journal.push_back(m_name + ".draw"); }

		void postPresent() override { m_journal.push_back(m_name + ".postPresent"); }

		std::vector<std::string>& m_journal;

		std::string m_name;

		// What update() reports to the registry; false makes the registry skip the add-ons after
		// this one.
		bool m_updateResult;
	};

	using Journal = std::vector<std::string>;
}

TEST(Addon, UpdateAndDrawFollowTheirOwnPrioritiesHighestFirst)
{
	Journal journal;
	{
		// The inner block destroys the registry before the last expectation, so the entries of the
		// destructors can be read.
		CAddon addons;
		ASSERT_TRUE(addons.add(U"a", std::make_unique<JournalAddon>(journal, "a"), 10, 5));
		ASSERT_TRUE(addons.add(U"b", std::make_unique<JournalAddon>(journal, "b"), 20, 1));
		ASSERT_TRUE(addons.add(U"c", std::make_unique<JournalAddon>(journal, "c"), 10, 9));

		EXPECT_TRUE(addons.update());
		addons.draw();
		addons.postPresent();

		// Updates go by the first number: b (20), then a and c, which tie at 10 and keep
		// registration order. Draws go by the second: c (9), a (5), b (1), and postPresent follows
		// the draw order.
		EXPECT_EQ(journal, (Journal{ "b.update", "a.update", "c.update", "c.draw", "a.draw", "b.draw", "c.postPresent", "a.postPresent", "b.postPresent" }));
		journal.clear();
	}
	// The remaining add-ons go in registration order.
	EXPECT_EQ(journal, (Journal{ "a.destroyed", "b.destroyed", "c.destroyed" }));
}

TEST(Addon, ADuplicateNameIsRefusedAndTheAddonStaysWithTheCaller)
{
	Journal journal;
	CAddon addons;
	ASSERT_TRUE(addons.add(U"x", std::make_unique<JournalAddon>(journal, "first"), 0, 0));

	// Held as the base type on purpose: a pointer to JournalAddon would be converted into a
	// temporary, which would take the object even from a refused add.
	std::unique_ptr<IAddon> second = std::make_unique<JournalAddon>(journal, "second");
	EXPECT_FALSE(addons.add(U"x", std::move(second), 0, 0));
	EXPECT_NE(second, nullptr);
	EXPECT_TRUE(addons.isRegistered(U"x"));
	EXPECT_FALSE(addons.isRegistered(U"xy"));
	EXPECT_EQ(static_cast<JournalAddon*>(addons.get(U"x"))->m_name, "first");
	EXPECT_EQ(addons.get(U"missing"), nullptr);
}

TEST(Addon, RemovingTheFirstKeepsTheOthersAndTheirOrders)
{
	Journal journal;
	CAddon addons;
	addons.add(U"a", std::make_unique<JournalAddon>(journal, "a"), 3, 1);
	addons.add(U"b", std::make_unique<JournalAddon>(journal, "b"), 2, 2);
	addons.add(U"c", std::make_unique<JournalAddon>(journal, "c"), 1, 3);

	addons.remove(U"a");
	addons.remove(U"not registered");
	EXPECT_EQ(journal, (Journal{ "a.destroyed" }));
	journal.clear();

	EXPECT_TRUE(addons.update());
	addons.draw();
	EXPECT_EQ(journal, (Journal{ "b.update", "c.update", "c.draw", "b.draw" }));
}

TEST(Addon, AFailingUpdateStopsTheRestOfThatFrame)
{
	Journal journal;
	CAddon addons;
	addons.add(U"a", std::make_unique<JournalAddon>(journal, "a"), 30, 0);
	addons.add(U"b", std::make_unique<JournalAddon>(journal, "b", false), 20, 0);
	addons.add(U"c", std::make_unique<JournalAddon>(journal, "c"), 10, 0);

	EXPECT_FALSE(addons.update());
	EXPECT_EQ(journal, (Journal{ "a.update", "b.update" }));

	journal.clear();
	addons.removeAll();
	EXPECT_EQ(journal, (Journal{ "a.destroyed", "b.destroyed", "c.destroyed" }));
	// With the failing add-on gone, an empty registry updates successfully.
	EXPECT_TRUE(addons.update());
}
