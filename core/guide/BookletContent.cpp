/*
 * Builds the printed guide of one telephone as a list of sections. bookletSections walks the
 * leaves of the feature tree in display order and looks each one up as a subject. It renders each
 * instruction screen it finds into a section, and notes whether any subject asks for the letters,
 * buttons or feature-code table. Those tables follow all the screens, each at most once and in
 * that fixed order. sectionForSubject builds the same section for a single subject, and
 * sectionRowTwips turns a section into per-row heights for the page plan.
 */
#include "core/guide/BookletContent.h"

#include "core/guide/FeatureTree.h"
#include "core/guide/ReferenceRows.h"

#include <QHash>

namespace guide
{

namespace
{

// Adjacent tabs give empty cells, and a row without a tab gives a single cell, so rows of one
// table can differ in length.
QStringList cells(const char16_t* row)
{
    return QString::fromUtf16(row).split(QLatin1Char('\t'));
}

QString cellText(const char16_t* text)
{
    // Reference cells break their lines with "\r\n"; on paper a newline does.
    return QString::fromUtf16(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The kind stays the default Screen; lines are rendered for the given telephone in inkBlack,
// whatever colours the screen uses on display.
BookletSection screenSection(const ScreenDef& screen, Telephone telephone)
{
    BookletSection s;
    s.title = bookletTitle(screen);
    s.lines = renderScreen(screen, telephone, inkBlack).lines;
    return s;
}

BookletSection lettersSection()
{
    BookletSection s;
    s.kind = BookletSection::Kind::Letters;
    s.title = QStringLiteral("טבלת האותיות");
    // An empty corner cell, then 1 to 9, makes 10 heading cells; the letter rows run from 5 cells
    // ("לחיץ 1") to 10 (the "#" row), so most rows are shorter than the heading.
    QStringList heading{QString()};
    for (int presses = 1; presses <= 9; ++presses)
        heading.append(QString::number(presses));
    s.table.append(heading);
    for (const char16_t* row : letterRows())
        s.table.append(cells(row));
    return s;
}

BookletSection buttonsSection()
{
    BookletSection s;
    s.kind = BookletSection::Kind::Buttons;
    s.title = catPhone.trimmed().toString() + QLatin1Char(' ') + QStringLiteral("תאור הכפתורים");
    s.table.append({QStringLiteral("הלחצן"), QStringLiteral("שם הלחצן"), QStringLiteral("ייעוד הלחצן")});
    for (const ButtonRow& row : buttonRows())
        s.table.append({QString(), cellText(row.name), cellText(row.purpose)});
    return s;
}

BookletSection codesSection()
{
    BookletSection s;
    s.kind = BookletSection::Kind::Codes;
    s.title = catPersonal.trimmed().toString() + QLatin1Char(' ') + QStringLiteral("תכנות לחיצים");
    // The instructions are rendered for Telephone::System whatever telephone the booklet is for.
    s.lines = renderScreen(programmingInstructions, Telephone::System, inkBlack).lines;
    s.table.append({QStringLiteral("תכונה"), QStringLiteral("קוד התכונה")});
    for (const char16_t* row : featureCodeRows())
        s.table.append(cells(row));
    return s;
}

// The leaf texts of the feature tree in the order the tree shows them: each node's children
// under it, in the order they were added.
QStringList leavesInTreeOrder(Telephone telephone)
{
    // Nodes are grouped by parentKey, keeping the table order within each group, so every child
    // list follows the order the nodes were added.
    const std::span<const TreeNode> nodes = featureTree(telephone);
    QHash<QString, QList<const TreeNode*>> children;
    QList<const TreeNode*> roots;
    for (const TreeNode& n : nodes) {
        if (n.parentKey.isEmpty())
            roots.append(&n);
        else
            children[n.parentKey.toString()].append(&n);
    }
    QStringList out;
    // The lambda receives itself as self because a lambda cannot name itself. A node with an empty
    // key, or with a key no node points to, counts as a leaf. In the system tree "דואר קולי" has
    // children, so the walk emits "דלת" then "הקלטת הודעה", and never "דואר קולי" itself.
    const auto walk = [&](const auto& self, const TreeNode* node) -> void {
        const QList<const TreeNode*> under =
            node->key.isEmpty() ? QList<const TreeNode*>() : children.value(node->key.toString());
        if (under.isEmpty())
            out.append(node->text.toString());
        for (const TreeNode* child : under)
            self(self, child);
    };
    for (const TreeNode* root : roots)
        walk(walk, root);
    return out;
}

} // namespace

QString bookletTitle(const ScreenDef& screen)
{
    // The telephone's name is passed empty; a title that then ends in a dash (such as "X -") is
    // cut to "X" and trimmed again.
    QString t = screenTitle(screen, QString()).trimmed();
    if (t.endsWith(QLatin1Char('-')))
        t.chop(1);
    return t.trimmed();
}

QList<BookletSection> bookletSections(Telephone telephone)
{
    QList<BookletSection> out;
    bool hasButtons = false;
    bool hasCodes = false;
    bool offersLetters = false;
    for (const QString& text : leavesInTreeOrder(telephone)) {
        const Subject* subject = findSubject(text);
        // Leaves that name no subject add nothing and raise no table flag.
        if (!subject)
            continue;
        if (subject->screen) {
            out.append(screenSection(*subject->screen, telephone));
            offersLetters = offersLetters || subject->screen->offersLetterTable;
        }
        hasButtons = hasButtons || subject->panel == ReferencePanel::Buttons;
        hasCodes = hasCodes || subject->panel == ReferencePanel::FeatureCodes;
    }
    // The reference tables close the booklet, for the telephone whose guide offers them.
    if (offersLetters)
        out.append(lettersSection());
    if (hasButtons)
        out.append(buttonsSection());
    if (hasCodes)
        out.append(codesSection());
    return out;
}

std::optional<BookletSection> sectionForSubject(const Subject& subject, Telephone telephone)
{
    // A subject with a screen gets that screen even if it also names a panel.
    if (subject.screen)
        return screenSection(*subject.screen, telephone);
    switch (subject.panel) {
    case ReferencePanel::Buttons:
        return buttonsSection();
    case ReferencePanel::FeatureCodes:
        return codesSection();
    case ReferencePanel::Models:
    case ReferencePanel::DeviceDescription:
    // The letters table never comes from here; only a screen's offersLetterTable brings it into
    // the whole booklet.
    case ReferencePanel::None:
        break;
    }
    return std::nullopt;
}

QList<int> sectionRowTwips(const BookletSection& section)
{
    // Each printed line comes first at lineTwips, then one height per table row. The buttons
    // table, with a heading and 14 rows, gives 404 + 14 × 940 = 13564 twips of table.
    QList<int> rows(section.lines.size(), bookletlook::lineTwips);
    for (int r = 0; r < int(section.table.size()); ++r) {
        switch (section.kind) {
        case BookletSection::Kind::Letters:
            rows.append(bookletlook::letterRowTwips);
            break;
        case BookletSection::Kind::Buttons:
            rows.append(r == 0 ? bookletlook::buttonHeadTwips : bookletlook::buttonRowTwips);
            break;
        case BookletSection::Kind::Codes:
        case BookletSection::Kind::Screen:
            rows.append(bookletlook::codeRowTwips);
            break;
        }
    }
    return rows;
}

} // namespace guide
