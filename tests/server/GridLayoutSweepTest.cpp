// Every grid layout a screen asks for by a fixed key is in the demo installation: a
// missing one shows "Gridbox Configuration Not defined." and an empty grid to the user.

#include "tests/support/ServerFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class GridLayoutSweep : public testsupport::ServerTest {};

// The keys the program's own sources load by name: Load_Grid_Title(QStringLiteral("KEY"), ...)
// and the same key passed on to a procedure that reads its layout.
QMap<QString, QString> layoutKeysInSources()
{
    QMap<QString, QString> keys; // key -> the file that asks for it
    static const QRegularExpression loaded(QStringLiteral(R"re(Load_Grid_Title\(\s*QStringLiteral\("([A-Z0-9_]+)"\)\s*,)re"));
    const QString root = QStringLiteral(TORVEKA_SOURCE_DIR);
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(u"tests/") || relative.startsWith(u"build") || relative.startsWith(u"fuzz/")
            || relative.startsWith(u"bench/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = loaded.globalMatch(text); match.hasNext();)
            keys.insert(match.next().captured(1), relative);
    }
    return keys;
}

TEST_P(GridLayoutSweep, EveryLayoutAScreenLoadsByNameIsInTheDemo)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    QSet<QString> demo;
    for (const QVariantList& row : db->query("SELECT DISTINCT grid_key FROM grid_layout", {}).rows)
        demo.insert(row.value(0).toString().toUpper());

    const QMap<QString, QString> wanted = layoutKeysInSources();
    ASSERT_GT(wanted.size(), 100) << "the sources were not found under " << TORVEKA_SOURCE_DIR;
    QStringList missing;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        // The aisle map's columns are the warehouse's aisles, not a stored layout.
        if (!demo.contains(it.key()) && it.key() != u"LOCZONEAISLE")
            missing << it.key() + QStringLiteral(" (") + it.value() + u')';
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// The demo's rows are the same on both engines.
INSTANTIATE_TEST_SUITE_P(, GridLayoutSweep, ::testing::Values(server::Engine::Sqlite), ::testsupport::engineName);

} // namespace
