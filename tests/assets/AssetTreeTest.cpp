// The asset tree built from the server's rows, the picture of an asset by its serial
// number, and the asset ID a tree node names.

#include "assets/ProcedureAMS.h"
#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MenuTree.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace controls;
using testsupport::Response;

const QStringList kTreeColumns = {"tree_group", "tree_type", "Name", "key_id", "vb_image_index"};

class AssetTree : public ::testing::Test {
protected:
    void fill(const QList<QVariantList>& rows, const QString& company = QStringLiteral("TORVEKA"))
    {
        db.on("asset_list_get", Response::rows(kTreeColumns, rows));
        Load_Asset_Tree(company, &tree, &nodes, &groups, &types);
    }

    static QStringList items(const ListBox& list)
    {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }

    testsupport::RecordingDatabase db;
    TreeView tree;
    ListBox nodes, groups, types;
};

TEST_F(AssetTree, GroupsTypesAndAssetsFromTheRowsWithTheirPicturesAndLists)
{
    fill({{"VEHICLES", "TRUCK", "TRK-001 - Prime mover", "ASTTRK-001", "6"},
          {"VEHICLES", "TRUCK", "TRK-002 - Rigid truck", "ASTTRK-002", "6"},
          // A type whose name runs on from another's is a type of its own.
          {"VEHICLES", "TRUCKS", "TRS-001", "ASTTRS-001", ""},
          {"VEHICLES", "FORKLIFT", "FLT-001", "ASTFLT-001", "abc"},
          {"VESSELS", "VESSEL", "MV-SENTOSA", "ASTMV-SENTOSA", "0"}});
    EXPECT_EQ(db.textsTo("asset_list_get"), QStringList{"asset_list_get  N'ASSET_TREE',  N'TORVEKA', NULL"});

    struct Expected {
        const char* key;
        const char* parent;
        const char* text;
        int image;
        bool bold;
    };
    const Expected expected[] = {
        {"VEHICLES", "", "VEHICLES", 1, true},
        {"VEHICLESTRUCK", "VEHICLES", "TRUCK", 6, true},
        {"ASTTRK-001", "VEHICLESTRUCK", "TRK-001 - Prime mover", 19, false},
        {"ASTTRK-002", "VEHICLESTRUCK", "TRK-002 - Rigid truck", 19, false},
        {"VEHICLESTRUCKS", "VEHICLES", "TRUCKS", 1, true},
        {"ASTTRS-001", "VEHICLESTRUCKS", "TRS-001", 19, false},
        {"VEHICLESFORKLIFT", "VEHICLES", "FORKLIFT", 1, true},
        {"ASTFLT-001", "VEHICLESFORKLIFT", "FLT-001", 19, false},
        {"VESSELS", "", "VESSELS", 1, true},
        {"VESSELSVESSEL", "VESSELS", "VESSEL", 1, true},
        {"ASTMV-SENTOSA", "VESSELSVESSEL", "MV-SENTOSA", 19, false},
    };
    ASSERT_EQ(tree.Nodes().Count(), int(std::size(expected)));
    for (const Expected& e : expected) {
        Node* node = tree.Nodes().Item(QString::fromLatin1(e.key));
        ASSERT_TRUE(node) << e.key;
        EXPECT_EQ(node->Parent() ? node->Parent()->Key() : QString(), QString::fromLatin1(e.parent)) << e.key;
        EXPECT_EQ(node->Text(), QString::fromLatin1(e.text)) << e.key;
        EXPECT_EQ(node->Image().toInt(), e.image) << e.key;
        EXPECT_EQ(node->Bold(), e.bold) << e.key;
        if (e.bold) {
            EXPECT_TRUE(node->Expanded()) << e.key;
        }
    }
    EXPECT_EQ(items(types), (QStringList{"VEHICLESTRUCK", "VEHICLESTRUCKS", "VEHICLESFORKLIFT", "VESSELSVESSEL"}));
    EXPECT_EQ(items(groups), (QStringList{"VEHICLES", "VEHICLES", "VEHICLES", "VESSELS"}));
    EXPECT_EQ(items(nodes), (QStringList{"VEHICLESTRUCKTRK-001 - Prime mover", "VEHICLESTRUCKSTRS-001",
                                         "VEHICLESFORKLIFTFLT-001", "VESSELSVESSELMV-SENTOSA"}));

    // Type nodes stay closed when the configuration asks for it.
    db.on("get_system_config  N'MENU2NDLVLEXPAND'", Response::row({"cfg_value"}, {"Y"}));
    fill({{"VEHICLES", "TRUCK", "TRK-001", "ASTTRK-001", "6"}});
    EXPECT_FALSE(tree.Nodes().Item(QStringLiteral("VEHICLESTRUCK"))->Expanded());
    EXPECT_TRUE(tree.Nodes().Item(QStringLiteral("VEHICLES"))->Expanded());
}

TEST_F(AssetTree, ABlankCompanyAsksNothingAndAnEmptyAnswerEmptiesTheTree)
{
    fill({{"VEHICLES", "TRUCK", "TRK-001", "ASTTRK-001", "6"}});
    db.clearCalls();
    for (const char* blank : {"", "   "}) {
        Load_Asset_Tree(QString::fromLatin1(blank), &tree, &nodes, &groups, &types);
        EXPECT_EQ(db.count("asset_list_get"), 0);
        EXPECT_EQ(tree.Nodes().Count(), 3);
    }
    fill({});
    EXPECT_EQ(tree.Nodes().Count(), 0);
    EXPECT_EQ(types.ListCount(), 0);
    EXPECT_EQ(groups.ListCount(), 0);
}

TEST(AssetNode, TheAssetIdIsTheKeyFromItsFourthCharacterOn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ASTTRK-001", "TRK-001"}, {"XYZA", "A"}, {"AST", ""}, {"AB", ""}, {"VEHICLESTRUCK", "ICLESTRUCK"}};
    for (const auto& [key, id] : cases)
        EXPECT_EQ(ams::assetIdOfNode(QString::fromLatin1(key)), QString::fromLatin1(id)) << key;
}

// Pictures in an image folder of the test's own: the "Assets" folder holds SN-1.JPG, a
// file that holds no picture, and A_B.JPG; the image folder itself holds SN-2.JPG.
class AssetPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("Assets"));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        for (const char* name : {"Assets/SN-1.JPG", "Assets/A_B.JPG", "SN-2.JPG"})
            ASSERT_TRUE(picture.save(dir.filePath(QString::fromLatin1(name)), "JPG"));
        QFile bad(dir.filePath(QStringLiteral("Assets/BAD.JPG")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("no picture here");
        bad.close();
        savedImagePath = g_oLogin->m_imagePath;
        g_oLogin->m_imagePath = dir.path();
    }
    void TearDown() override { g_oLogin->m_imagePath = savedImagePath; }

    QTemporaryDir dir;
    QString savedImagePath;
    Image image;
};

TEST_F(AssetPicture, TheSerialNumberNamesOneFileInTheAssetsFolder)
{
    const QString assets = dir.filePath(QStringLiteral("Assets"));
    struct Case {
        const char* serial;
        bool shown;
        const char* file; // the file the path names, in the Assets folder ("" no path)
    };
    const Case cases[] = {
        {"SN-1", true, "SN-1.JPG"},
        // Found as the workstation's file system finds it, whatever the letter case.
        {"sn-1", true, "sn-1.JPG"},
        {"SN-9", false, "SN-9.JPG"},  // no file: still the full path
        {"BAD", false, "BAD.JPG"},    // a file that holds no picture
        {"", false, ""},
        {"   ", false, ""},
        // A serial that is no plain file name finds no picture, not even one of the
        // name it is cleaned to, nor a file outside the Assets folder.
        {"A/B", false, "A_B.JPG"},
        {"../SN-2", false, nullptr},
        {"..\\SN-2", false, nullptr},
    };
    for (const Case& c : cases) {
        image.setPicture(QPixmap(8, 8));
        const QString path = Load_Asset_Picture(&image, QString::fromLatin1(c.serial));
        EXPECT_EQ(!image.Picture().isNull(), c.shown) << c.serial;
        if (!c.file) {
            EXPECT_TRUE(path.startsWith(assets + u'/')) << c.serial << " " << path.toStdString();
            EXPECT_FALSE(path.mid(assets.size() + 1).contains(u'/')) << c.serial;
        } else if (*c.file) {
            EXPECT_EQ(path, assets + u'/' + QString::fromLatin1(c.file)) << c.serial;
        } else {
            EXPECT_TRUE(path.isEmpty()) << c.serial;
        }
    }
}

} // namespace
