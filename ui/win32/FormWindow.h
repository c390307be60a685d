#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "Forms.h"

namespace limaris::win32 {

class Program;

// A control's number in its window, from its name: Label1 is 101, Command1 201, Text1 301.
int ChildId(std::string_view name);

// What the three windows share: their window procedure, their place on the screen from the
// window data, their density, and fonts made for that density.
class FormWindow {
public:
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    virtual ~FormWindow();

    HWND hwnd() const { return hwnd_; }
    bool isOpen() const { return hwnd_ != nullptr; }
    int dpi() const { return dpi_; }
    const forms::Window& data() const { return data_; }
    // The child window of the control of that name, or nullptr.
    HWND child(std::string_view name) const;

    // Registers the class of each window; the class name is the window's name, e.g. "Form1".
    static void RegisterClasses(HINSTANCE instance);

protected:
    FormWindow(Program& program, const forms::Window& data);

    // Creates the window hidden, with its client area at its place for the screen's density.
    void Create(HWND owner);
    // Creates the child window of one control of the data, placed and with its font.
    HWND CreateChild(const forms::Control& control, const wchar_t* className, DWORD style,
                     DWORD exStyle = 0);
    int Px(int twips) const;
    HFONT Font(const forms::Font& font);
    // Places the children and gives them their fonts, for the current density.
    virtual void Layout();
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    Program& program_;
    const forms::Window& data_;
    HWND hwnd_ = nullptr;
    int dpi_;

    struct Child {
        const forms::Control* control;
        HWND hwnd;
        forms::Rect place;  // twips: where the control stands now
    };
    std::vector<Child> children_;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void DropFonts();

    struct MadeFont {
        double points;
        bool bold;
        HFONT handle;
    };
    std::vector<MadeFont> fonts_;
};

}  // namespace limaris::win32
