/*
 * Reads a program's C++ sources as plain text and works out, with regular expressions rather than
 * a parser, which menu options lead to each stored procedure. Files are stripped of comments and
 * grouped into units, and the includes, form names and shared routine calls found in them become
 * edges of a graph between units. Walking that graph from the menu table's forms and from the
 * session's own units gives each unit its menu keys, which then pass to the procedures the unit
 * sends. A second function turns the result into the text of a C++ table. The scan fills shared
 * maps stage by stage, so the stages have to run in their given order.
 */
#include "tests/server/ScreenCallScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace screenscan {

namespace {

// The program's folders; app/ only registers the subsystems and opens nothing itself.
const QStringList kFolders = {"framework", "shell",        "lookups",   "reports",   "interfaces", "config",
                              "products",  "parties",      "receiving", "inbound",   "stock",      "tasks",
                              "sales_orders", "delivery",  "packing",   "shipping",  "queries",    "admin",
                              "billing",   "accounting",   "customer_service", "assets", "trips_yard", "kpi",
                              "controls",  "platform"};
// Code every screen shares. Its routines run on behalf of the screen that calls them;
// reached from the session's own code, they are the session's too (a dialog of a
// subsystem never is, whoever opens it).
const QStringList kSharedFolders = {"framework", "controls", "platform", "lookups", "shell"};

// The source without comments; raw strings become empty texts (none holds a call).
QString withoutComments(const QString& s)
{
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            // Stops on the line break without consuming it, so the next turn copies it and the
            // following line keeps its place.
            while (i < n && s[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            // Keep the lines, so that a function's closing brace stays at its line's start.
            const QStringView inside = QStringView(s).mid(i, (end < 0 ? n : end + 2) - i);
            out += QString(inside.count(u'\n'), u'\n');
            i = end < 0 ? n : end + 2;
            continue;
        }
        // The R has already been copied, so a raw string leaves R"" behind. Its contents have to
        // go because quotes and comment marks inside it would mislead this loop and the later
        // patterns.
        if (c == u'"' && i > 0 && s[i - 1] == u'R') {
            const qsizetype open = s.indexOf(u'(', i);
            const QString delimiter = open < 0 ? QString() : s.mid(i + 1, open - i - 1);
            const qsizetype end = open < 0 ? -1 : s.indexOf(u')' + delimiter + u'"', open);
            out += QLatin1String("\"\"");
            // Steps over the bracket, the delimiter and the quote. For R"re(x)re" the delimiter is
            // "re", so i moves 4 characters on from the closing bracket.
            i = end < 0 ? n : end + delimiter.size() + 2;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // A digit separator (1'000) is no character literal.
            if (c == u'\'' && i > 0 && s[i - 1].isLetterOrNumber() && next.isLetterOrNumber() && s[i - 1] != u'u'
                && s[i - 1] != u'U' && s[i - 1] != u'L') {
                out += c;
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            // Literals are copied whole, so // inside a string starts no comment and '"' opens no
            // string. A backslash skips the character after it, which keeps \" from ending the
            // text. The line break as a second stop limits an unclosed quote to its own line.
            while (j < n && s[j] != c && s[j] != u'\n') {
                if (s[j] == u'\\')
                    ++j;
                ++j;
            }
            // After a backslash at the very end j can lie beyond n, hence the min. Where the loop
            // stopped on a line break, that break is copied too.
            out += QStringView(s).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString readFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened counts as empty, so the scan goes on and finds nothing in it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString stemOf(const QString& path)
{
    // The stem is the default unit name: "stock/frmItem.h" and "stock/frmItem.cpp" both give
    // "stock/frmItem", which joins the pair.
    return path.left(path.lastIndexOf(u'.'));
}

QString baseOf(const QString& unit)
{
    return unit.mid(unit.lastIndexOf(u'/') + 1);
}

bool inSharedFolder(const QString& unit)
{
    return kSharedFolders.contains(unit.section(u'/', 0, 0));
}

// A routine of shared code rather than a screen or dialog.
bool isHub(const QString& unit)
{
    // The folder alone doesn't decide: "controls/grid" is a hub, while "controls/frmPick" is a
    // form and is handled like any subsystem's screen.
    return inSharedFolder(unit) && !baseOf(unit).startsWith(QLatin1String("frm"));
}

// The functions defined in `text` (formatted: a definition's braces stand alone at the
// start of their lines): each name with its body.
QList<std::pair<QString, QString>> functionsOf(const QString& text)
{
    // Takes the identifier before the first opening bracket, so "void Grid::open(int row)" gives
    // "open" and a constructor's initialiser list is not looked at. The class name is dropped, so
    // functions of the same name in different classes can't be told apart by it.
    static const QRegularExpression named(QStringLiteral(R"(^[^(]*?([A-Za-z_~]\w*)\s*\()"));
    static const QRegularExpression notFunction(QStringLiteral(R"(^\s*(namespace|class|struct|enum|union)\b)"));
    const QStringList lines = text.split(u'\n');
    QList<std::pair<QString, QString>> functions;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only a brace alone in the first column starts a body; indented braces of inner blocks
        // are never taken for one.
        if (lines[i] != u"{")
            continue;
        QStringList signature;
        // Walks upwards to gather a signature spread over several lines. A blank line, a closing
        // brace, a preprocessor line or a finished statement marks where the previous item ended.
        for (qsizetype j = i - 1; j >= 0; --j) {
            const QString& line = lines[j];
            if (line.trimmed().isEmpty() || line.startsWith(u'}') || line.startsWith(u'#')
                || line.trimmed().endsWith(u';'))
                break;
            signature.prepend(line);
        }
        qsizetype end = i + 1;
        // The first unindented closing brace ends the body, without counting nested ones. This is
        // why withoutComments has to keep the line breaks of block comments.
        while (end < lines.size() && lines[end] != u"}" && lines[end] != u"};")
            ++end;
        const QString head = signature.join(u' ');
        const QRegularExpressionMatch m = named.match(head);
        if (m.hasMatch() && !notFunction.match(head).hasMatch())
            functions.append({m.captured(1), lines.mid(i, end - i + 1).join(u'\n')});
        // Resumes after the body, so nothing within it is examined as a further definition.
        i = end;
    }
    return functions;
}

// Holds the state of one scan. Units are written as paths without a suffix, relative to the root,
// and the maps refer to each other through these names.
class Scanner {
public:
    Scanner(const QString& root, const QSet<QString>& procedures) : root_(root), procedures_(procedures) {}

    // findForms needs the texts, assignUnits the form classes, and findFormConstants the form
    // names. findEdgesAndCalls uses all of these as well as the report sources, and readMenuTable
    // needs forms and units. reach comes last, since it walks the finished edges from the finished
    // roots.
    Scan run()
    {
        readSources();
        readReports();
        findForms();
        assignUnits();
        findFormConstants();
        findEdgesAndCalls();
        readMenuTable();
        return reach();
    }

private:
    void readSources()
    {
        for (const QString& folder : kFolders) {
            QDirIterator it(root_ + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                // Paths relative to the root have the same shape as the include texts, so an
                // include can be looked up directly in texts_. Their first section is also the
                // folder name that inSharedFolder tests.
                const QString path = QDir(root_).relativeFilePath(it.next());
                texts_.insert(path, withoutComments(readFile(root_ + u'/' + path)));
            }
        }
    }

    // The report definitions: each file's data sources (`Procedure = owner.name;1`).
    void readReports()
    {
        // A line "Procedure = dbo.GetOrders;1" yields "GetOrders": the owner prefixes and the
        // number after the semicolon are optional and left out.
        static const QRegularExpression source(QStringLiteral(R"(^\s*Procedure\s*=\s*(?:\w+\.)*(\w+)(?:;\d+)?\s*$)"),
                                               QRegularExpression::MultilineOption);
        QDirIterator it(root_ + QStringLiteral("/resources/Reports"), QDir::Files);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.suffix().compare(QLatin1String("rpt"), Qt::CaseInsensitive) != 0)
                continue;
            // The entry is created even if no registered procedure follows, and files whose names
            // differ only in case share one. The complete base name drops just the last suffix, so
            // "Order.v2.rpt" becomes "order.v2".
            QSet<QString>& names = reportSources_[file.completeBaseName().toLower()];
            for (auto m = source.globalMatch(readFile(file.filePath())); m.hasNext();) {
                const QString name = m.next().captured(1).toLower();
                if (procedures_.contains(name))
                    names.insert(name);
            }
        }
    }

    void findForms()
    {
        // Needs a colon or an opening brace after the name, so a forward declaration such as
        // "class frmItem;" doesn't claim the class for the wrong header. Indented classes are not
        // matched.
        static const QRegularExpression classDeclared(QStringLiteral(R"(^class\s+(\w+)\s*(?:final\s*)?[:{])"),
                                                      QRegularExpression::MultilineOption);
        static const QRegularExpression registered(
            QStringLiteral(R"re(registerForm\(\s*QStringLiteral\("(\w+)"\)\s*,\s*\[\]\s*\{\s*return new ([\w:]+))re"));
        QHash<QString, QString> classHeader;
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
            if (!it.key().endsWith(QLatin1String(".h")))
                continue;
            for (auto m = classDeclared.globalMatch(it.value()); m.hasNext();)
                classHeader.insert(m.next().captured(1), stemOf(it.key()));
            // A header named frm... defines a form by its file name alone, whatever classes it
            // holds.
            const QString base = baseOf(stemOf(it.key()));
            if (base.startsWith(QLatin1String("frm")))
                formUnit_.insert(base, stemOf(it.key()));
        }
        // A form registered under a name other than its file's (its class's header decides).
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
            for (auto m = registered.globalMatch(it.value()); m.hasNext();) {
                const QRegularExpressionMatch r = m.next();
                // Drops the namespaces: "stock::frmItem" is looked up as "frmItem", the way the
                // class declarations were stored.
                const QString cls = r.captured(2).section(QStringLiteral("::"), -1);
                // A form already known by its file name keeps that unit; a registration only adds
                // names that are still free. The class has to be known from some header, which is
                // why the headers are read in a loop of their own first.
                if (classHeader.contains(cls) && !formUnit_.contains(r.captured(1)))
                    formUnit_.insert(r.captured(1), classHeader.value(cls));
            }
        }
        // The classes of the forms' headers, whose member definitions may stand in files of
        // other names.
        for (auto it = classHeader.cbegin(); it != classHeader.cend(); ++it)
            if (it.key().startsWith(QLatin1String("frm")) && baseOf(it.value()).startsWith(QLatin1String("frm")))
                formClassUnit_.insert(it.key(), it.value());
        formUnits_ = QSet<QString>(formUnit_.cbegin(), formUnit_.cend());
    }

    // Which unit a file belongs to: the form whose members it defines, else its header's
    // pair, else (a .cpp without a header of its own) the header it includes first from
    // its own folder.
    void assignUnits()
    {
        // Matches the likes of "void frmItem::load(", "frmItem::frmItem(" and
        // "frmItem::~frmItem(", and captures the class.
        static const QRegularExpression member(QStringLiteral(R"(^(?:[\w:<>,\*& ]*[\s\*&])?(frm\w+)::~?[A-Za-z_]\w*\s*\()"),
                                               QRegularExpression::MultilineOption);
        static const QRegularExpression include(QStringLiteral(R"re(#include "([^"]+)")re"));
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
            const QString& path = it.key();
            const QString stem = stemOf(path);
            QSet<QString> classes;
            for (auto m = member.globalMatch(it.value()); m.hasNext();) {
                const QString cls = m.next().captured(1);
                if (formClassUnit_.contains(cls))
                    classes.insert(formClassUnit_.value(cls));
            }
            // The set holds units, not classes, so two classes of one header still count as one.
            // With none or several the file's members don't settle the matter, and the header
            // rules below decide.
            if (classes.size() == 1) {
                unitOfFile_.insert(path, *classes.cbegin());
                continue;
            }
            if (path.endsWith(QLatin1String(".h")) || texts_.contains(stem + QStringLiteral(".h"))) {
                unitOfFile_.insert(path, stem);
                continue;
            }
            // The fallback when no include fits: the file is a unit by itself. Otherwise
            // "stock/itemLoad.cpp", whose first include from its folder is "stock/frmItem.h",
            // joins "stock/frmItem".
            QString unit = stem;
            const QString folder = path.left(path.lastIndexOf(u'/') + 1);
            for (auto m = include.globalMatch(it.value()); m.hasNext();) {
                const QString header = m.next().captured(1);
                // The header has to lie directly in the file's folder, not in a subfolder, and be
                // among the files read.
                if (header.startsWith(folder) && !header.mid(folder.size()).contains(u'/') && texts_.contains(header)) {
                    unit = stemOf(header);
                    break;
                }
            }
            unitOfFile_.insert(path, unit);
        }
        // Joins the text of each unit's files for the call search in findEdgesAndCalls. The added
        // line break keeps one file's last line apart from the next file's first.
        for (auto it = unitOfFile_.cbegin(); it != unitOfFile_.cend(); ++it)
            unitText_[it.value()] += texts_.value(it.key()) + u'\n';
    }

    // A path without an assigned unit falls back to its stem.
    QString unitOf(const QString& path) const { return unitOfFile_.value(path, stemOf(path)); }

    // Named constants that hold a form's name (kQueryPOFormName = "frmQueryPO").
    void findFormConstants()
    {
        // Accepts the forms kName = "frmX", kName{"frmX"} and kName(QStringLiteral("frmX")).
        // Constants are stored by bare name for the whole program, so a constant can be recognised
        // in files other than the one that defines it.
        static const QRegularExpression constant(
            QStringLiteral(R"re(\b(k[A-Z]\w*)\s*(?:=|\{|\()\s*(?:QStringLiteral\(|QLatin1String\(|u)?"(\w+)")re"));
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
            for (auto m = constant.globalMatch(it.value()); m.hasNext();) {
                const QRegularExpressionMatch c = m.next();
                if (formUnit_.contains(c.captured(2)))
                    formConstants_.insert(c.captured(1), c.captured(2));
            }
    }

    // The forms a piece of code names, by their names or their constants.
    QSet<QString> formsNamedIn(const QString& text) const
    {
        // The whole literal has to be the name: "frmItem" counts, a message such as "cannot open
        // frmItem" does not. The result holds units rather than names, so two names of one form
        // give one entry.
        static const QRegularExpression literal(QStringLiteral(R"re("(\w+)")re"));
        static const QRegularExpression identifier(QStringLiteral(R"(\bk[A-Z]\w*\b)"));
        QSet<QString> forms;
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (formUnit_.contains(name))
                forms.insert(formUnit_.value(name));
        }
        for (auto m = identifier.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(0);
            if (formConstants_.contains(name))
                forms.insert(formUnit_.value(formConstants_.value(name)));
        }
        return forms;
    }

    // The procedure a literal's text sends, if any: its first word after an optional
    // "exec", a registered name, standing alone or followed by a blank.
    QString procedureIn(const QString& literal) const
    {
        QString text = literal.trimmed();
        if (text.startsWith(QLatin1String("exec "), Qt::CaseInsensitive))
            text = text.mid(5).trimmed();
        qsizetype end = 0;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
            ++end;
        // The word has to end at a blank or at the end of the text. "exec GetOrder ?, ?" gives
        // "getorder", while "GetOrder: failed" and "dbo.GetOrder" give nothing, because a colon or
        // a dot follows the first word.
        if (end == 0 || (end < text.size() && !text[end].isSpace()))
            return QString();
        const QString name = text.left(end).toLower();
        // Being registered is what tells a call from ordinary text, as any literal of the program
        // may come through here.
        return procedures_.contains(name) ? name : QString();
    }

    // Works in two passes. The first goes file by file and records includes, sent procedures and
    // the forms named outside shared routines. The second links the callers of shared routines to
    // the forms those routines open.
    void findEdgesAndCalls()
    {
        static const QRegularExpression include(QStringLiteral(R"re(#include "([^"]+)")re"));
        // Allows escaped characters inside the literal, so a \" in the middle doesn't end it
        // early.
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
            const QString& path = it.key();
            // The registrations name every form of their subsystem and open none; the menu
            // table is read as the roots below.
            if (path.endsWith(QLatin1String("/Register.cpp")) || path == u"shell/MenuDispatch.cpp")
                continue;
            const QString unit = unitOf(path);
            const QString& text = it.value();
            // An edge leads from the including unit to the unit of the header, not just to the
            // header. What the matching .cpp sends is therefore reached as well. Headers outside
            // the scanned folders add nothing.
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString header = m.next().captured(1);
                if (texts_.contains(header) && unitOf(header) != unit)
                    edges_[unit].insert(unitOf(header));
            }
            for (auto m = literal.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch hit = m.next();
                // With GetUser registered, the text {"GetUser", 2} is passed over, but {"GetUser
                // ?", 2} counts because of its blank, and send("GetUser") counts because no brace
                // stands before it.
                const QString name = procedureIn(hit.captured(1));
                // A name alone that opens a brace's list is a table's key (the arguments of
                // which procedures carry passwords), not a call.
                if (!name.isEmpty() && !(hit.captured(1).trimmed() == hit.captured(1) && !hit.captured(1).contains(u' ')
                                         && QStringView(text).left(hit.capturedStart()).trimmed().endsWith(u'{')))
                    sends_[unit].insert(name);
                // A screen that names a report file prints it: it sends the report's sources.
                QString report = hit.captured(1).trimmed().toLower();
                // Both "Orders.rpt" and "orders" end up as the key "orders", matching the
                // lower-case names without suffix that readReports stored.
                if (report.endsWith(QLatin1String(".rpt")))
                    report.chop(4);
                if (reportSources_.contains(report))
                    sends_[unit] += reportSources_.value(report);
            }
            // A shared routine opens a dialog for whoever calls it: its forms are taken per
            // function below, not for the whole file (a driver file names every dialog).
            if (!isHub(unit))
                for (const QString& form : formsNamedIn(text))
                    if (form != unit)
                        edges_[unit].insert(form);
        }
        // The shared routines that open a form, and who calls them.
        QHash<QString, QSet<QString>> opens;
        // Records which units define a function of each name; the loop below needs it to tell a
        // definition from a call.
        QHash<QString, QSet<QString>> definedIn;
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
            const QString unit = unitOf(it.key());
            if (!isHub(unit))
                continue;
            for (const auto& [name, body] : functionsOf(it.value())) {
                definedIn[name].insert(unit);
                // Adds to the set rather than replacing it: overloads and functions of the same
                // name share one entry, which holds the forms of them all.
                opens[name] += formsNamedIn(body);
            }
        }
        for (auto it = unitText_.cbegin(); it != unitText_.cend(); ++it) {
            for (auto f = opens.cbegin(); f != opens.cend(); ++f) {
                // A routine that names no form adds no edge. A unit that defines the name is left
                // out because the definition itself reads like a call, name( and all, and would
                // link the unit to the form.
                if (f.value().isEmpty() || definedIn.value(f.key()).contains(it.key()))
                    continue;
                // The word boundary keeps a search for "open" from matching "reopen(". The search
                // runs over the joined text of the unit, so a call in any of its files counts.
                const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(f.key()));
                if (!it.value().contains(call))
                    continue;
                // The edge goes straight from the caller to the form. If a shared file has
                // openItem and openOrder, a screen calling only openItem gets the item form and
                // not the order form, which an edge through the shared unit would have brought
                // along.
                for (const QString& form : f.value())
                    if (form != it.key())
                        edges_[it.key()].insert(form);
            }
        }
    }

    void readMenuTable()
    {
        // Reads entries such as {"mnuItems", A::Form, "frmItem"} into key, action and form. The
        // form's text may be empty, and such entries are skipped below.
        static const QRegularExpression entry(QStringLiteral(R"re(\{"(mnu\w+)",\s*A::(\w+),\s*"(\w*)")re"));
        const QString table = withoutComments(readFile(root_ + QStringLiteral("/shell/MenuDispatch.cpp")));
        for (auto m = entry.globalMatch(table); m.hasNext();) {
            const QRegularExpressionMatch e = m.next();
            const QString form = e.captured(3);
            if (form.isEmpty() || !formUnit_.contains(form))
                continue;
            // A Command's form becomes a session root and its menu key is not recorded. For other
            // actions the key is added to the form's set, since several options may open one form.
            if (e.captured(2) == u"Command")
                sessionRoots_.insert(formUnit_.value(form));
            else
                menuRoots_[formUnit_.value(form)].insert(e.captured(1));
        }
        // The shell's own code (sign-on, main window, menu pane, session dialogs) is the
        // session's, but for the screens its menu options open.
        for (const QString& unit : std::as_const(unitOfFile_))
            if (unit.startsWith(QLatin1String("shell/")) && !menuRoots_.contains(unit))
                sessionRoots_.insert(unit);
    }

    // Collects the start and all units its edges lead to. The seen set also ends cycles, which are
    // common when two screens open each other. The stack's order has no effect on the result.
    QSet<QString> reachFrom(const QString& start, bool sessionOnly) const
    {
        QSet<QString> seen{start};
        QStringList stack{start};
        while (!stack.isEmpty()) {
            const QString unit = stack.takeLast();
            for (const QString& next : edges_.value(unit)) {
                if (seen.contains(next))
                    continue;
                // On a walk from the session, "controls/grid" and "shell/frmLogin" are followed,
                // but "stock/frmItem" and "controls/frmPick" are not. Without this stop, a screen
                // opened from the main window would pass its procedures on to every signed-on
                // user.
                if (sessionOnly && !isHub(next) && !next.startsWith(QLatin1String("shell/")))
                    continue;
                seen.insert(next);
                stack.append(next);
            }
        }
        return seen;
    }

    // Turns the walks round: each root's menu keys are given to the units it reaches, and each
    // unit's keys to the procedures it sends. Units that send nothing appear in none of the
    // results.
    Scan reach()
    {
        Scan scan;
        scan.files = int(texts_.size());
        QHash<QString, QSet<QString>> menus;
        QSet<QString> sessions;
        for (auto it = menuRoots_.cbegin(); it != menuRoots_.cend(); ++it)
            for (const QString& unit : reachFrom(it.key(), false))
                menus[unit] += it.value();
        for (const QString& root : std::as_const(sessionRoots_))
            sessions += reachFrom(root, true);
        for (auto it = sends_.cbegin(); it != sends_.cend(); ++it) {
            const QString& unit = it.key();
            const QSet<QString> keys = menus.value(unit);
            QStringList sorted(keys.cbegin(), keys.cend());
            sorted.sort();
            scan.unitMenus.insert(unit, sorted);
            QStringList sent(it.value().cbegin(), it.value().cend());
            sent.sort();
            scan.unitSends.insert(unit, sent);
            const bool own = sessions.contains(unit);
            // A unit reached only by the session has no menu keys but is still reached, so both
            // conditions are needed.
            if (!own && keys.isEmpty())
                scan.unreached << unit;
            for (const QString& name : it.value()) {
                ProcedureReach& reach = scan.procedures[name];
                // One session unit among the senders is enough; later senders can't clear the flag
                // again.
                reach.sessionsOwn = reach.sessionsOwn || own;
                reach.senders << unit;
                for (const QString& key : keys)
                    if (!reach.menus.contains(key))
                        reach.menus << key;
            }
        }
        // Also creates records for report procedures that no unit sends; these have no menus and
        // no senders.
        for (const QSet<QString>& names : std::as_const(reportSources_))
            for (const QString& name : names)
                scan.procedures[name].reportSource = true;
        // Sets have no fixed order, so the lists are sorted to make two scans of the same sources
        // give the same output.
        for (ProcedureReach& reach : scan.procedures) {
            reach.menus.sort();
            reach.senders.sort();
        }
        scan.unreached.sort();
        return scan;
    }

    QString root_;
    // In lower case, as the names found in the sources are lowered before they are looked up here.
    QSet<QString> procedures_;
    // A sorted map, so where two files define the same constant or class, the one with the later
    // path wins in each run.
    QMap<QString, QString> texts_;        // by path, without comments
    QHash<QString, QString> formUnit_;    // form name -> unit
    QSet<QString> formUnits_;
    // Form class -> unit of the header that declares it.
    QHash<QString, QString> formClassUnit_;
    QHash<QString, QString> unitOfFile_;
    // Unit -> the text of all its files.
    QHash<QString, QString> unitText_;
    QHash<QString, QString> formConstants_; // constant -> form name
    // Unit -> the units it includes or whose forms it opens.
    QHash<QString, QSet<QString>> edges_;
    QMap<QString, QSet<QString>> sends_;
    QHash<QString, QSet<QString>> reportSources_; // report file (lower case, no suffix) -> its sources
    // Unit of a form -> the menu keys that open it.
    QHash<QString, QSet<QString>> menuRoots_;
    QSet<QString> sessionRoots_;
};

} // namespace

// Each call builds a new Scanner, so nothing is carried over from an earlier scan.
Scan scanSources(const QString& root, const QSet<QString>& procedures)
{
    return Scanner(root, procedures).run();
}

QString screenMenusSource(const Scan& scan)
{
    QString out = QStringLiteral(
        "// The menu options of the screens that send each stored procedure, read from the program's\n"
        "// own call texts (tests/server/ScreenCallScan.cpp). Written by ScreenRightsTest with\n"
        "// TORVEKA_WRITE_SCREEN_RIGHTS=1; never edited by hand. The registrations add these options\n"
        "// to what they declare (server/ScreenMenus.h).\n"
        "// clang-format off\n"
        "#include \"server/ScreenMenus.h\"\n"
        "\n"
        "namespace server {\n"
        "\n"
        "const ScreenMenusEntry kScreenMenus[] = {\n");
    for (auto it = scan.procedures.cbegin(); it != scan.procedures.cend(); ++it) {
        const ProcedureReach& reach = it.value();
        // The session comes before the report: a procedure that is both is written as Session. A
        // Report entry still lists the menus of the screens that send it.
        const char* kind = reach.sessionsOwn    ? "Session"
                           : reach.reportSource ? "Report"
                                                : "Screens";
        QString line = QStringLiteral("    {\"%1\", ScreenReach::%2, ").arg(it.key(), QLatin1String(kind));
        // Sent by the session's own code: open to every signed-on user whatever else sends it.
        const QStringList menus = reach.sessionsOwn ? QStringList() : reach.menus;
        QString words;
        QStringList pieces;
        for (const QString& key : menus) {
            const QString next = words.isEmpty() ? key : words + u' ' + key;
            // The first piece shares its line with the entry's start. For "getorder" of kind
            // Screens that start is 39 characters long, leaving 71; further pieces stand on lines
            // of their own and get 104.
            const qsizetype room = pieces.isEmpty() ? 110 - line.size() : 104;
            // A key is never split: one longer than the room is still placed whole, as the test
            // needs words to be non-empty before it breaks.
            if (next.size() > room && !words.isEmpty()) {
                // The trailing blank separates the keys once the compiler joins the adjacent
                // literals; without it the last key of one line would run into the first of the
                // next.
                pieces << words + u' ';
                words = key;
            } else {
                words = next;
            }
        }
        // Runs for an empty list too, so an entry without menus gets "" and keeps its three
        // fields.
        pieces << words;
        for (qsizetype i = 0; i < pieces.size(); ++i)
            line += (i == 0 ? QString() : QStringLiteral("\n     ")) + u'"' + pieces[i] + u'"';
        out += line + QStringLiteral("},\n");
    }
    out += QStringLiteral(
        "};\n"
        "\n"
        "const int kScreenMenusCount = int(sizeof(kScreenMenus) / sizeof(kScreenMenus[0]));\n"
        "\n"
        "} // namespace server\n");
    return out;
}

} // namespace screenscan
