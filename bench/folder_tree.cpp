// Filling the folder tree: ten times the folders should take about ten times as long, since each folder
// finds its parent by its key and the view sees the nodes only once they are all there.

#include "bench/harness.h"
#include "kelo_class/kelo_class/treecontainer.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "platform/ui/form.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class FolderTree : public test::SessionTest {
protected:
    /// Ten top-level folders; each later folder lies below one that came before it, ten or so to a folder.
    static void makeFolders(const QString& name, int count) {
        const tables::TablePtr table =
            tables::Table::create(name, {{.name = "treekey", .width = 32},
                                         {.name = "treeparent", .width = 32},
                                         {.name = "treetext", .width = 40},
                                         {.name = "nbar", .type = tables::FieldType::Numeric, .width = 5}});
        const auto key = [](int folder) { return QString::number(folder).rightJustified(32, u'0'); };
        tables::Transaction transaction;
        for (int folder = 0; folder < count; ++folder)
            table->append({{0, key(folder)},
                           {1, folder < 10 ? QString() : key(folder / 10 - 1)},
                           {2, "Mapa " + QString::number(folder)},
                           {3, folder % 10 + 1}});
        transaction.commit();
    }

    /// A shown tree over the folders.
    treecontainer& showTree(const QString& alias, int count) {
        makeFolders(alias, count);
        cursors::WorkAreas::current().use(alias, {.area = 0});
        const auto form = construct<Form>();
        forms.push_back(form);
        auto& tree = form->add<treecontainer>("tree");
        tree.calias = alias;
        form->initialize();
        form->Show();
        EXPECT_EQ(tree.tree().nodeCount(), count);
        EXPECT_EQ(tree.tree().FullPath(QString::number(count - 1).rightJustified(32, u'0')).count(u'\\'),
                  count > 10'000 ? 4 : 3);
        return tree;
    }

    std::vector<std::shared_ptr<Form>> forms;
};

TEST_F(FolderTree, FillingTenTimesTheFolders) {
    treecontainer& small = showTree("mape5", 5'000);
    treecontainer& large = showTree("mape50", 50'000);
    const auto [smallest, largest] =
        bench::secondsInTurns([&] { small.filltree(); }, [&] { large.filltree(); }, 7);
    EXPECT_EQ(large.tree().nodeCount(), 50'000);
    bench::report("folder tree: filling 50,000 folders, to filling 5,000", largest, smallest, 12);
    for (const auto& form : forms)
        form->Release();
}

} // namespace
} // namespace kelo
