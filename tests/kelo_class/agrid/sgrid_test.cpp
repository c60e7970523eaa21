#include "kelo_class/agrid/sgrid.h"
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

#include <QTableView>

namespace kelo {
namespace {

using tables::FieldType;

class ListGrid : public test::ScreenTest {
protected:
    ListGrid() {
        auto scripts = tables::Table::create(
            "skripte", {{.name = "sifra", .width = 5},
                        {.name = "opis", .width = 10},
                        {.name = "iznos", .type = FieldType::Numeric, .width = 10, .decimals = 2},
                        {.name = "aktivan", .type = FieldType::Logical},
                        {.name = "datum", .type = FieldType::Date},
                        {.name = "biljeska", .type = FieldType::Memo},
                        {.name = "upisano", .type = FieldType::DateTime}});
        const char* names[] = {"Čišćenje", "Šifrarnik", "Đak", "Žeton"};
        for (int row = 1; row <= 4; ++row) {
            scripts->append({{0, QString("00%1").arg(row)},
                             {1, names[row - 1]},
                             {2, Decimal(row) * 2.5_d},
                             {3, row % 2 == 0},
                             {4, QDate(2024, 3, row)}});
        }
        auto partners = tables::Table::create("partner", {{.name = "naziv", .width = 20}});
        partners->append({{0, "Čep d.o.o."}});
        execScript("USE partner IN 0\nUSE skripte IN 0\nSELECT skripte");
    }

    /// A list grid on a form, built from the set-up when the form is created.
    sgrid& showGrid(const QString& setup, bool lookup = false, const char* className = "sgrid") {
        form = construct<Form>();
        form->Move(0, 0, 640, 300);
        if (lookup)
            form->AddProperty("LOOKUPOBJ", true);
        form->addMember("lista", constructObject(className));
        auto& grid = dynamic_cast<sgrid&>(*form->member("lista"));
        grid.Move(0, 0, 620, 240);
        grid.cRecordSource = "skripte";
        grid.cInitGridString = setup;
        form->initialize();
        form->Show();
        user.settle();
        return grid;
    }

    static QString cellClass(sgrid& grid, int column) {
        return grid.columns()[column - 1]->currentControl()->className();
    }
    static qint64 recordOf(const char* alias) { return cursors::cursorOf(alias)->recordNumber(); }
    static QPoint cellCentre(Grid& grid, int row, int column) {
        QTableView& view = grid.viewOf(column);
        return view.visualRect(view.model()->index(row - 1, column - 1)).center();
    }

    std::shared_ptr<Form> form;
};

TEST_F(ListGrid, TheInitStringGivesTheColumnsTheirSourcesCaptionsWidthsAndCells) {
    sgrid& grid = showGrid("   skripte.opis#" + QString(20, u'N') +
                           ";\r\n"
                           "   skripte.sifra#Šifra#60;\r\n"
                           "   partner.naziv# #150;;"
                           "iznos#Iznos#80#checkbox;"
                           "skripte.iznos##90;"
                           "skripte.aktivan#Aktivan;"
                           "skripte.datum#Datum#80;"
                           "skripte.biljeska#Bilješka#120;"
                           "skripte.upisano#Upisano#120;"
                           "LEFT(skripte.opis, 3)#Kratko#50;\r\n");
    ASSERT_EQ(grid.columnCount(), 10);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.headerHeight(), 29);
    EXPECT_EQ(grid.cInitGridString.count(u'\n'), 0);
    EXPECT_EQ(grid.fontName(), "Ms San Serif");
    EXPECT_TRUE(evaluate("SET('CLASSLIB')").text().contains("agrid"));

    const struct {
        const char* source;
        QString caption;
        int width;
        int alignment;
        const char* cell;
        bool sparse;
    } columns[] = {
        {"   skripte.opis", QString(20, u'N'), 140, 0, "ingrid", true},
        {"    skripte.sifra", "Šifra", 60, 0, "ingrid", true},
        {"    partner.naziv", "    partner.naziv", 150, 0, "atextbox", true},
        {"iznos", "Iznos", 80, 1, "acheckbox", false},
        // The empty caption takes no place, so the width is the caption and the field's width counts.
        {"skripte.iznos", "90", 70, 1, "atextbox", true},
        {"skripte.aktivan", "Aktivan", 49, 0, "acheckbox", false},
        {"skripte.datum", "Datum", 80, 0, "atextbox", true},
        {"skripte.biljeska", "Bilješka", 120, 0, "amemo", false},
        {"skripte.upisano", "Upisano", 120, 0, "Text1", true},
        {"LEFT(skripte.opis, 3)", "Kratko", 50, 0, "ingrid", true},
    };
    for (int n = 1; n <= 10; ++n) {
        const auto& expected = columns[n - 1];
        const Column& column = *grid.columns()[n - 1];
        EXPECT_EQ(column.controlSource(), expected.source) << n;
        EXPECT_EQ(column.header()->caption(), expected.caption) << n;
        EXPECT_EQ(column.header()->alignment(), 2) << n;
        EXPECT_EQ(column.width(), expected.width) << n;
        EXPECT_EQ(column.alignment(), expected.alignment) << n;
        EXPECT_EQ(column.isSparse(), expected.sparse) << n;
        EXPECT_EQ(column.currentControlName(), "Text1") << n;
    }
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        EXPECT_EQ(cellClass(grid, n).toLower(), QString(columns[n - 1].cell)) << n;
    EXPECT_EQ(grid.columns()[0]->currentControl()->get("clocateexpression"), Value("   skripte.opis"));
    user.screenshot("list_grid");
}

TEST_F(ListGrid, WithoutASetUpTheColumnsFollowTheFieldsAndABuildReplacesThemAll) {
    const auto unbuilt = construct<sgrid>();
    EXPECT_EQ((std::array{unbuilt->deleteMark(), unbuilt->isReadOnly(), unbuilt->isVisible()}),
              (std::array{false, true, false}));
    EXPECT_EQ(unbuilt->headerHeight(), 0);
    EXPECT_EQ(unbuilt->agtrenrecno, 1);

    sgrid& grid = showGrid("");
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.columnCount(), 7);

    grid.gridini("partner", "naziv#Partner");
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.recordSource(), "partner");
    EXPECT_EQ(grid.columns()[0]->width(), 140);
    EXPECT_EQ(cellClass(grid, 1), "atextbox"); // a field without its alias is not searched in place
    grid.gridini(false, 12);
    EXPECT_EQ(grid.cInitGridString, "naziv#Partner");

    grid.setRecordSource("");
    grid.gridini("", "skripte.opis#Opis;skripte.nema#Nema");
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.recordSource(), "");
}

TEST_F(ListGrid, KeysAndClicksMoveTheRowAndCheckABox) {
    form = construct<Form>();
    sgrid& grid =
        showGrid("skripte.sifra#Šifra#60;skripte.aktivan#Aktivan#70;skripte.iznos#Iznos#70#CHECKBOX");
    grid.setReadOnly(false);
    user.click(*grid.viewOf(1).viewport(), cellCentre(grid, 1, 1));
    user.type("{Down}{Down}");
    EXPECT_EQ(recordOf("skripte"), 3);

    const auto active = [] { return cursors::cursorOf("skripte")->value(3); };
    user.click(*grid.viewOf(2).viewport(), cellCentre(grid, 4, 2));
    EXPECT_EQ(recordOf("skripte"), 4);
    EXPECT_EQ(grid.agtrenrecno, 4);
    EXPECT_EQ(active(), Value(false));
    user.type(" ");
    EXPECT_EQ(active(), Value(true));
    user.type("{Up} ");
    EXPECT_EQ(grid.agtrenrecno, 3);
    EXPECT_EQ(active(), Value(true));
    user.screenshot("list_grid_boxes");
}

TEST_F(ListGrid, EnterOnALookupFormClosesItAtTheRowAndElseOnlyMoves) {
    for (const bool lookup : {false, true}) {
        execScript("GO TOP IN skripte");
        sgrid& grid = showGrid("skripte.sifra#Šifra#60;skripte.opis#Opis#100", lookup);
        user.click(*grid.viewOf(1).viewport(), cellCentre(grid, 1, 1));
        user.type("{Down}{Down}{Enter}");
        EXPECT_EQ(recordOf("skripte"), 3) << lookup;
        EXPECT_EQ(form->isReleased(), lookup);
        if (!lookup) {
            EXPECT_EQ(grid.activeColumn(), 2);
        }
        form->release();
    }
}

TEST_F(ListGrid, TypingInAColumnOfTheAliasFindsTheRowAndTheNextEnterHandsItBack) {
    sgrid& grid = showGrid("skripte.sifra#Šifra#60;skripte.opis#Opis#100", true);
    user.click(*grid.viewOf(2).viewport(), cellCentre(grid, 1, 2));
    user.type("žE");
    EXPECT_EQ(grid.columns()[1]->header()->caption(), "ŽE");
    user.screenshot("list_grid_search");
    user.type("{Enter}");
    EXPECT_EQ(recordOf("skripte"), 4);
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(grid.columns()[1]->header()->caption(), "Opis");
    // The last row's last cell, where Enter moves nothing.
    user.type("{Enter}");
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(recordOf("skripte"), 4);
}

TEST_F(ListGrid, ARightClickOnACellOpensTheGridMenuAfterTheGridsOwnActionWhereTheTypeSaysSo) {
    execScript(R"(PUBLIC pnVlastiti
        pnVlastiti = 0
        DEFINE CLASS brojilo AS sgrid
            PROCEDURE RightClick
                pnVlastiti = pnVlastiti + 1
            ENDPROC
        ENDDEFINE)");
    sgrid& grid =
        showGrid("skripte.opis#Opis#80;skripte.aktivan#Aktivan#60;skripte.iznos#Iznos#60;"
                 "partner.naziv#Partner#90;skripte.biljeska#Bilješka#90;skripte.datum#D#60#CHECKBOX",
                 false, "brojilo");
    const int ownActionsBefore[] = {1, 1, 2, 2, 3, 3};
    for (int column = 1; column <= 6; ++column) {
        const test::Shown& menu = user.answerByKeys("{Esc}");
        user.click(*grid.viewOf(column).viewport(), cellCentre(grid, 2, column), Qt::RightButton);
        EXPECT_EQ(menu.buttons, (QStringList{"Kopiraj u Clipboard", "-", "Filter", "Traži"})) << column;
        EXPECT_EQ(evaluate("pnVlastiti"), ownActionsBefore[column - 1]) << column;
    }
    EXPECT_EQ(recordOf("skripte"), 2);
}

TEST_F(ListGrid, TheDevelopersBlockBuildsTheSameColumnsAgain) {
    // The block has no control field, so a check box that the type does not give comes back as text.
    sgrid& first = showGrid("skripte.opis#Opis#80;skripte.aktivan#Aktivan#60;partner.naziv#Partner;"
                            "skripte.iznos#Iznos#60");
    test::DesktopFiles editor;
    writeFile(zeb_base::gridCodeMarker, "");
    user.answer("Da");
    first.gengridcode(0);
    ASSERT_EQ(editor.opened.size(), 1);
    const auto columnsOf = [](sgrid& grid) {
        QStringList columns;
        for (const Column* column : grid.columns()) {
            columns.append(QString("%1|%2|%3|%4")
                               .arg(column->controlSource().trimmed(), column->header()->caption())
                               .arg(column->width())
                               .arg(column->currentControl()->className().toLower()));
        }
        return columns;
    };
    const QStringList built = columnsOf(first);
    EXPECT_EQ(built[2], "partner.naziv|Partner|140|atextbox");

    // The block goes into the creation method of the owner's grid, as it is written.
    execScript("DEFINE CLASS zalijepljena AS sgrid\nPROCEDURE Init\n" +
               from1250(readFile(zeb_base::gridCodeFile)) + "\nENDPROC\nENDDEFINE");
    sgrid& pasted = showGrid("", false, "zalijepljena");
    EXPECT_EQ(pasted.cRecordSource, "skripte");
    EXPECT_EQ(columnsOf(pasted), built);
}

TEST_F(ListGrid, ASourceThatCannotBeReadIsItsErrorAndTheGridKeepsItsColumns) {
    sgrid& grid = showGrid("skripte.sifra#Šifra#60;skripte.opis#Opis#80");
    const struct {
        const char* setup;
        int error;
        const char* names;
    } cases[] = {
        {"skripte.opis#Opis#80;skripte.nema#Nema#60", errors::unknownAlias, "SKRIPTE.NEMA"},
        {"nepoznato.polje#Polje", errors::unknownAlias, "NEPOZNATO"},
        {"skripte.opis +#Opis", errors::syntax, ""},
    };
    for (const auto& [setup, error, names] : cases) {
        const Error raised = test::errorOf([&] { grid.gridini("skripte", setup); });
        EXPECT_EQ(raised.number, error) << setup;
        EXPECT_TRUE(raised.message.contains(names)) << raised.message.toStdString();
        ASSERT_EQ(grid.columnCount(), 2);
        EXPECT_EQ(grid.columns()[1]->controlSource(), "skripte.opis");
        EXPECT_TRUE(grid.isVisible());
    }
}

} // namespace
} // namespace kelo
