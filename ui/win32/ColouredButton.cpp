/*
 * Paints an owner-drawn push button from its DRAWITEMSTRUCT: a solid face in the given colour
 * inside a 3D edge, the caption centred in the given font, then a dotted focus frame if the button
 * has focus. While pressed, the edge is sunken and the caption shifts one pixel right and down, so
 * the face looks pushed in.
 */
#include "ColouredButton.h"

#include <string>

namespace limaris::win32 {

void DrawColouredButton(const DRAWITEMSTRUCT& item, COLORREF face, HFONT font) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool down = (item.itemState & ODS_SELECTED) != 0;

    HBRUSH fill = CreateSolidBrush(face);
    FillRect(dc, &area, fill);
    DeleteObject(fill);
    DrawEdge(dc, &area, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    // The buffer holds the length plus one for the terminating null; resizing to the count
    // GetWindowTextW copied drops that null.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()))));
    RECT text = area;
    if (down) OffsetRect(&text, 1, 1);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The previous font goes back so that the device context is returned as it was lent.
    SelectObject(dc, previous);

    if ((item.itemState & ODS_FOCUS) != 0) {
        // Dotted in the text colour: the usual inverting focus rectangle turns pink on green.
        const LOGBRUSH ink{BS_SOLID, GetSysColor(COLOR_BTNTEXT), 0};
        HPEN dots = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr);
        HGDIOBJ oldPen = SelectObject(dc, dots);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, area.left + 4, area.top + 4, area.right - 4, area.bottom - 4);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(dots);
    }
}

}  // namespace limaris::win32
