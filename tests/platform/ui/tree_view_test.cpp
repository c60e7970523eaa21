/*
 * Exercises the tree view both from code, by adding, removing and selecting nodes, and as a user
 * would, with mouse and arrow keys. The fixture shows a form with a tree and two images; folder()
 * builds nodes that use them, and clickNode() finds a node by the text that folder() gave it. The
 * tests check that the keys, the selection, the click events and the images shown stay in step.
 */
#include "platform/script/script.h"
#include "platform/ui/controls/tree_view.h"
#include "tests/support/screen_driver.h"

#include <QTreeView>

namespace kelo::test {
namespace {

class Tree : public ScreenTest {
protected:
    Tree() {
        form->Move(0, 0, 300, 300);
        tree.Move(0, 0, 280, 280);
        auto images = construct<ImageList>();
        // Images are numbered from 1 in the order added, so folder is 1 and folder-open 2, as
        // folder() expects.
        for (const char* picture : {"folder", "folder-open"})
            images->Add(picture);
        tree.setImageList(images);
        form->Show();
    }

    static TreeView::Node folder(const QString& key, bool expanded = true) {
        return {.key = key, .text = "Mapa " + key, .image = 1, .selectedImage = 2, .expanded = expanded};
    }

    void clickNode(const QString& key) {
        auto& view = *static_cast<QTreeView*>(tree.widget());
        // The search goes through all levels but stops at the first hit, so a size of 1 means
        // found, not unique. The node's ancestors must be expanded, or it has no rectangle to
        // click.
        const QModelIndexList found =
            view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, "Mapa " + key, 1,
                                Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        user.click(*view.viewport(), view.visualRect(found.front()).center());
    }

    std::shared_ptr<Form> form = create<Form>();
    TreeView& tree = form->add<TreeView>("stablo");
};

TEST_F(Tree, NodesComeAndGoOneByOneOrInABatch) {
    QStringList clicked;
    tree.after("NodeClick", [&] { clicked.append(tree.selectedKey()); });
    {
        // The batch ends with this block. Nodes added inside it count at once: B finds its parent
        // A, and a second B is refused.
        const TreeView::Batch batch(tree, 4);
        EXPECT_TRUE(tree.addNode("", folder("A")));
        EXPECT_TRUE(tree.addNode("A", folder("B")));
        EXPECT_FALSE(tree.addNode("X", folder("C"))); // no such parent
        EXPECT_FALSE(tree.addNode("", folder("B")));  // a key in use
        EXPECT_FALSE(tree.addNode("", folder("")));
    }
    for (const char* key : {"C", "D", "E"})
        EXPECT_TRUE(tree.addNode("A", folder(key)));
    EXPECT_TRUE(tree.addNode("D", folder("F")));
    EXPECT_EQ(tree.childKeys("A"), (QStringList{"B", "C", "D", "E"}));

    tree.removeNode("C");
    EXPECT_EQ(tree.childKeys("A"), (QStringList{"B", "D", "E"}));
    // A, B, D, E and F are left.
    EXPECT_EQ(tree.nodeCount(), 5);
    EXPECT_EQ(tree.selectedKey(), "");
    clickNode("F");
    clickNode("E");
    // The rows shown are A, B, D, F, E, so Up from E lands on F, and moving by key raises
    // NodeClick too.
    user.type("{Up}");
    EXPECT_EQ(clicked, (QStringList{"F", "E", "F"}));
    EXPECT_EQ(tree.FullPath("F"), "Mapa A\\Mapa D\\Mapa F");
    EXPECT_EQ(tree.ParentKey("F"), "D");
    EXPECT_EQ(tree.node("F")->expanded, true);

    tree.removeNode("D"); // with F below it
    EXPECT_FALSE(tree.contains("F"));
    // The selected F went with its parent, and the selection is now empty instead of passing to a
    // neighbour.
    EXPECT_EQ(tree.selectedKey(), "");
    tree.select("E");
    EXPECT_EQ(tree.selectedKey(), "E");
    EXPECT_EQ(clicked.size(), 3); // code does not click
    tree.Clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    // Clear also frees the keys, so A can be used again.
    EXPECT_TRUE(tree.addNode("", folder("A")));
    EXPECT_EQ(tree.childKeys(""), QStringList{"A"});
}

TEST_F(Tree, TheSelectedNodeShowsItsOtherImage) {
    ASSERT_TRUE(tree.addNode("", folder("A")));
    ASSERT_TRUE(tree.addNode("", folder("B")));
    auto& view = *static_cast<QTreeView*>(tree.widget());
    // Compares cache keys, which tell whether two icons are the same one without comparing pixels.
    const auto imageOf = [&view](int row) {
        return view.model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    const qint64 closed = tree.imageList()->image(1).cacheKey();
    const qint64 open = tree.imageList()->image(2).cacheKey();
    EXPECT_EQ(imageOf(0), closed);
    clickNode("A");
    EXPECT_EQ(imageOf(0), open);
    clickNode("B");
    // Both rows are checked, since A must return to its closed image when B takes the selection.
    EXPECT_EQ((std::array{imageOf(0), imageOf(1)}), (std::array{closed, open}));
}

} // namespace
} // namespace kelo::test
