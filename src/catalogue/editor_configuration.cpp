/*
 * Turns a configuration code into a set of layout values and works out which code a button press
 * or page change leads to. editorLayoutFor picks one of three helpers from the shape of the code,
 * and the helper fills an EditorLayout from the measurements passed in; values it does not set
 * stay unset, so the window keeps them. The codeAfter functions return just the next code, which
 * editorLayoutFor can then turn into a layout. Nothing is kept between calls, so the present code
 * must be passed in where the next one depends on it.
 */
#include "catalogue/editor_configuration.h"

#include "common/number_text.h"
#include "common/text_fields.h"

#include <algorithm>

namespace {

// A position past the end gives a null QChar, so a short or empty code matches no letter instead
// of being indexed out of range.
QChar letter(const QString& code, int i) {
    return i < code.size() ? code.at(i) : QChar();
}

// The one-page-control codes "C-F" and "L-F".
void singlePage(const QString& code, const EditorLayoutInput& in, EditorLayout& l) {
    l.clientWidth = in.leftTag + 20;
    l.height = EditorMinimumHeight;
    l.leftWidth = in.leftTag;
    l.toolsShown = false;
    if (letter(code, 0) == 'C')
        l.leftPage = EditorLeftPage::ComponentDetails;
    else if (letter(code, 0) == 'L')
        l.leftPage = EditorLeftPage::ComponentList;
    l.showButtonCaption = "Show " + ShowButtonCaptionText;
    l.showButtonShown = true;
    l.maxMinReset = true;
}

// The fixed two-page-control codes ("CLF", "CIF", "CCF", "LIF", "LCF", "CPF").
void twoPages(const QString& code, const EditorLayoutInput& in, EditorLayout& l) {
    // With the default tags 500 and 720 the window is 1250 wide: the left pages, a gap of 20, the
    // right pages from 520 to 1240, and 10 to spare.
    l.clientWidth = in.leftTag + 10 + 10 + in.rightTag + 10;
    l.height = EditorMinimumHeight;
    l.toolsShown = true;
    l.leftWidth = in.leftTag;
    l.rightWidth = in.rightTag;
    l.rightLeft = in.leftTag + 20;
    l.costItemsOnSupplierPrices = false;
    // The component list is a starting choice that the second letter may replace. It remains for
    // "CPF", and for "CIF" while the icon designer is not built; "LIF" in that case leaves the
    // right page unset.
    if (letter(code, 0) == 'C') {
        l.leftPage = EditorLeftPage::ComponentDetails;
        l.rightPage = EditorRightPage::ComponentList;
    } else if (letter(code, 0) == 'L') {
        l.leftPage = EditorLeftPage::ComponentList;
    }
    const QChar right = letter(code, 1);
    if (right == 'L')
        l.rightPage = EditorRightPage::ComponentList;
    else if (right == 'I' && in.iconDesignerBuilt)
        l.rightPage = EditorRightPage::IconDesigner;
    else if (right == 'C')
        l.rightPage = EditorRightPage::ComponentCalculator;
    l.supplierButtons = false;
    l.showButtonCaption = "Hide " + ShowButtonCaptionText;
    l.showButtonShown = true;
    l.maxMinReset = true;
}

void supplierPages(const QString& code, const EditorLayoutInput& in, EditorLayout& l) {
    const int available = in.mainWindowWidth - in.paletteWidth - in.rightTag - 60;
    // The least width is applied last and so wins over the room available. With 840 available the
    // width is 800; with 520 available and a least width of 560 it is 560.
    const int left = std::max(std::min(available, 800), in.leftLeast);
    int clientWidth = in.clientWidth;
    if (code == "S-V") {
        if (!in.enlarged) {
            l.leftTagDuring = left;
            clientWidth = left + 10 + in.rightTag + 10;
            l.clientWidth = clientWidth;
        }
        l.leftWidth = clientWidth - 20;
        l.rightPage = EditorRightPage::SupplierPrices;
        l.toolsShown = false;
        l.priceMatchesShown = true;
        l.supplierWidthCaption = QStringLiteral(">> Supplier Data Panel Narrow <<");
    } else {
        if (!in.enlarged) {
            l.leftTagDuring = left;
            l.clientWidth = left + 20 + in.rightTag + 10;
            l.leftWidth = left;
            l.rightWidth = in.rightTag;
            l.rightLeft = left + 20;
        } else {
            // An enlarged window keeps its size, so the left pages take what the right ones leave:
            // a client width of 1900 less 720 and 30 gives 1150, and the prices start at 1170.
            l.leftWidth = clientWidth - in.rightWidth - 30;
            // The prices stay beside the widened supplier data, not under it.
            l.rightLeft = *l.leftWidth + 20;
        }
        l.costItemsOnSupplierPrices = true;
        l.supplierButtons = true;
        l.toolsShown = true;
        l.rightPage = EditorRightPage::SupplierPrices;
        l.supplierWidthCaption = QStringLiteral("<< Supplier Data Panel Wide >>");
        l.refreshSupplierMatches = true;
    }
    l.leftPage = EditorLeftPage::SupplierData;
    l.showButtonShown = false;
    // The computed width serves as the left tag just while the layout is made; afterwards 500 is
    // put back, so the supplier width does not carry over to codes that take their width from the
    // tag.
    l.leftTagAfter = 500;
    l.maxMinShown = true;
}

} // namespace

EditorLayout editorLayoutFor(const QString& code, const EditorLayoutInput& in) {
    EditorLayout l;
    // This test must come first, because "C-F" and "L-F" also have F as third letter and would
    // otherwise get two pages.
    if (code.size() == 3 && code.mid(1) == "-F") {
        singlePage(code, in, l);
    } else if (letter(code, 2) == 'F') {
        twoPages(code, in, l);
    } else if (code == "S-V" || code == "SPV") {
        supplierPages(code, in, l);
    } else {
        return l;
    }
    l.known = true;
    return l;
}

// The right page is not remembered: "CIF" goes to "C-F", and the next press gives "CLF".
QString codeAfterShowButton(const QString& code) {
    if (code == "C-F")
        return QStringLiteral("CLF");
    if (code == "CLF" || code == "CIF" || code == "CCF" || code == "L-F")
        return QStringLiteral("C-F");
    if (code == "LIF" || code == "LCF")
        return QStringLiteral("L-F");
    return QString();
}

QString codeAfterSupplierWidth(const QString& code) {
    if (code == "S-V")
        return QStringLiteral("SPV");
    if (code == "SPV")
        return QStringLiteral("S-V");
    return code;
}

QString codeAfterPaletteClick(const QString& code) {
    const QChar second = letter(code, 1);
    if (second == '-')
        return QStringLiteral("C-F");
    // The second letter is kept, so "LIF" becomes "CIF" and "SPV" becomes "CPF", a code twoPages
    // accepts.
    return QStringLiteral("C") + second + QStringLiteral("F");
}

QString codeAfterLeftPageChange(EditorLeftPage chosen, const QString& code,
                                EditorRightPage rightPage) {
    switch (chosen) {
    case EditorLeftPage::SupplierData:
        return QStringLiteral("SPV");
    case EditorLeftPage::ComponentDetails:
        if (letter(code, 1) == '-')
            return QStringLiteral("C-F");
        return rightPage == EditorRightPage::ComponentCalculator ? QStringLiteral("CCF")
                                                                 : QStringLiteral("CIF");
    case EditorLeftPage::ComponentList:
        break;
    }
    return rightPage == EditorRightPage::ComponentCalculator ? QStringLiteral("LCF")
                                                             : QStringLiteral("LIF");
}

// Apart from the supplier prices, a chosen right page gives a code starting with C, so the left
// side turns to the component details even if it showed the list.
QString codeAfterRightPageChange(EditorRightPage chosen) {
    switch (chosen) {
    case EditorRightPage::ComponentList:
        return QStringLiteral("CLF");
    case EditorRightPage::IconDesigner:
        return QStringLiteral("CIF");
    case EditorRightPage::ComponentCalculator:
        return QStringLiteral("CCF");
    case EditorRightPage::SupplierPrices:
        break;
    }
    return QStringLiteral("SPV");
}

QString restoreStateText(int top, int left, int width, int height) {
    return QStringLiteral(",%1,%2,%3,%4,").arg(top).arg(left).arg(width).arg(height);
}

bool readRestoreState(const QString& text, int& top, int& left, int& width, int& height) {
    int* const values[] = {&top, &left, &width, &height};
    // The numbers are collected here first, so a bad field leaves the caller's four variables
    // untouched.
    int read[4];
    for (int i = 0; i < 4; ++i)
        if (!TryStrToInt(GetText(text, ",,", i + 1), read[i]))
            return false;
    for (int i = 0; i < 4; ++i)
        *values[i] = read[i];
    return true;
}
