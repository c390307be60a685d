#pragma once

#include <memory>

#include "FormWindow.h"
#include "Picture.h"

namespace limaris::win32 {

// The rules window, Form2: the rules picture on a fixed dialog frame, off the taskbar.
class RulesWindow final : public FormWindow {
public:
    explicit RulesWindow(Program& program);
    ~RulesWindow() override;

    void Open();
    // Whether the picture drawn is the one of twice the size, for a scaled screen.
    bool drawsDoublePicture() const { return doubled_; }

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout() override;

private:
    void LoadPicture();
    void Paint(HDC dc) const;

    std::unique_ptr<Picture> picture_;
    bool doubled_ = false;
};

}  // namespace limaris::win32
