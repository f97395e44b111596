// A cash sale or receipt whose number, shown by this tab, is stored meanwhile by another
// program working on the same Data folder.
#include "goods_fixture.h"
#include "support/faults.h"

namespace kelmo::test {
namespace {

class GoodsNumberingTest : public GoodsTest {
  protected:
    void SetUp() override {
        product("1", "TELEVISEUR", 500);
        product("2", "TABLE", 1000);
    }
    std::string file(const char* name) { return data.folder() + "/" + name; }

    struct Case {
        sales::GoodsDocument* doc;
        int db;
        const char* file;
        const char* table;
        const char* partner_column;
    };
    std::vector<Case> cases() {
        return {{&sale, store::kBlc, "DBlc.db", "Fblc", "Codeclient"},
                {&receipt, store::kBr, "DBr.db", "FBr", "CodeFour"}};
    }
    // What the files hold of a document: each row's partner and product.
    std::vector<std::string> stored(const Case& c, const std::string& num) {
        std::vector<std::string> out;
        for (const store::Row& r :
             db().query(c.db,
                        std::string("select ") + c.partner_column + ", CodeProd, Mnt from " +
                            c.table + " where numdoc=? order by rowid",
                        {num}))
            out.push_back(r.text(0) + "|" + r.text(1) + "|" + r.text(2));
        return out;
    }
    // Another program stores its own document `num` (a line and its header row, partner
    // 77). Gives what the files then hold of it.
    std::vector<std::string> other_stores(const Case& c, const std::string& num) {
        OtherProgram other(file(c.file));
        const std::string insert = std::string("insert into ") + c.table +
                                   " (Numdoc,DateDoc,DateNum," + c.partner_column +
                                   ",CodeProd,Qte,Pu,Mnt";
        other.exec(insert + ") values ('" + num +
                   "','09/03/2025','1741478400','77','2','100','5000','5000')");
        other.exec(insert + ",ht,remise,ver,modep) values ('" + num +
                   "','09/03/2025','1741478400','77','9999','0','0','0','5000','0','0','A TERME')");
        return stored(c, num);
    }
    // "Nouveau bon" shows 1, and another program stores its own document 1.
    std::vector<std::string> other_takes_one(const Case& c) {
        c.doc->new_document();
        EXPECT_EQ(c.doc->form.number, "1");
        return other_stores(c, "1");
    }
};

// "Nouveau bon" shows 1, another program stores its own document 1, and the operator adds a
// line: the other document keeps its rows and its partner; this one goes to 2, said.
TEST_F(GoodsNumberingTest, NumberTakenMeanwhileGivesTheNextFreeOne) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.table);
        sales::GoodsDocument& doc = *c.doc;
        const std::vector<std::string> theirs = other_takes_one(c);
        op().clear();
        add(doc, "DUPONT", "TELEVISEUR", "1", "100");
        EXPECT_EQ(doc.form.number, "2");
        EXPECT_EQ(
            op().texts(),
            (std::vector<std::string>{
                "Le N° 1 vient d'être pris par un autre poste : ce bon prend le N° 2 !",
                doc.kind() == sales::GoodsDocument::Kind::CashSale ? "Bon validé !"
                                                                   : "Bon d'achat validé ! "}));
        EXPECT_EQ(stored(c, "1"), theirs);
        EXPECT_EQ(stored(c, "2"), (std::vector<std::string>{"1|1|10000", "1|9999|0"}));
        // The document goes on under its new number.
        add(doc, "DUPONT", "TABLE", "1", "60");
        EXPECT_EQ(doc.form.number, "2");
        EXPECT_EQ(stored(c, "2").size(), 3u);
        EXPECT_EQ(stored(c, "1"), theirs);
        doc.new_document();
        EXPECT_EQ(doc.form.number, "3");
    }
}

// Before any line, the number shown holds nothing of this tab's to cancel or delete.
TEST_F(GoodsNumberingTest, AnotherProgramsDocumentIsNeitherCancelledNorDeleted) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.table);
        sales::GoodsDocument& doc = *c.doc;
        const std::vector<std::string> theirs = other_takes_one(c);
        op().clear();
        doc.cancel();
        doc.form.designation = "TABLE";
        doc.form.unit_price = "50";
        doc.delete_line();
        EXPECT_EQ(op().texts(),
                  std::vector<std::string>{"La ligne à supprimer n'a pas pu être localisée !"});
        EXPECT_EQ(stored(c, "1"), theirs);
    }
}

// A number typed and shown empty is checked the same way by its first line.
TEST_F(GoodsNumberingTest, EmptyNumberShownIsCheckedToo) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.table);
        sales::GoodsDocument& doc = *c.doc;
        doc.form.number = "5";
        doc.load();
        ASSERT_EQ(doc.owned(), 5);
        const std::vector<std::string> theirs = other_stores(c, "5");
        add(doc, "DUPONT", "TELEVISEUR", "1", "100");
        EXPECT_EQ(doc.form.number, "6");
        EXPECT_EQ(stored(c, "5"), theirs);
        EXPECT_EQ(stored(c, "6").size(), 2u);
    }
}

// A number nobody took is kept, with no word about it.
TEST_F(GoodsNumberingTest, FreeNumberIsKept) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.table);
        c.doc->new_document();
        op().clear();
        add(*c.doc, "DUPONT", "TELEVISEUR", "1", "100");
        EXPECT_EQ(c.doc->form.number, "1");
        EXPECT_EQ(op().shown.size(), 1u);
        EXPECT_EQ(stored(c, "1").size(), 2u);
    }
}

}  // namespace
}  // namespace kelmo::test
