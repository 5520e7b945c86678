// Saves pictures of the Win32 main window, About box, findings dialog and
// chart viewer for the documentation, as the screen shows them (under Wine:
// Xvfb's screen):
//   wine kelmora_win32_screenshots.exe <folder>
// They are written as 24-bit BMP files; tools/bmp_to_png.py makes PNGs.

#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <string>
#include <vector>

#include <commctrl.h>

#include "about_box.h"
#include "chart_viewer.h"
#include "findings_dialog.h"
#include "main_window.h"
#include "sample_findings.h"
#include "screenshot_charts.h"
#include "encodings.h"

namespace {

// Keeps the windows painting and answering while time passes, so that a picture taken afterwards
// shows them drawn. The short sleep keeps the wait from occupying the processor.
void ProcessMessagesFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchWindowMessage(message);
        Sleep(10);
    }
}

// The window with its frame, from the screen, bottom-up as BMP keeps rows.
bool SaveWindowPicture(HWND window, const std::wstring &path)
{
    RECT place = {};
    GetWindowRect(window, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, picture);
    // The pixels come from the screen, so anything lying over the window would be in the picture.
    // Callers therefore raise the window and let messages run first.
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a device context, so this must come
    // before it.
    SelectObject(memory, previous);

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes and takes
    // 304.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<char> pixels(row * static_cast<size_t>(height));
    // At 24 bits without compression there is no colour table, so the header alone can stand for
    // the BITMAPINFO.
    GetDIBits(memory, picture, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO *>(&header),
              DIB_RGB_COLORS);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;   // "BM"
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    FILE *out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&header, sizeof(header), 1, out) == 1 &&
                         fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // fclose comes first so that the file is closed even after a failed write, and so that an
    // error in flushing the last data counts as failure.
    return fclose(out) == 0 && written;
}

// The viewer of `clients`, sorted by date with a click on that header; the
// database is removed once it was read.
bool SaveViewerPicture(const MainWindow &window, const std::wstring &clients, const std::wstring &folder)
{
    ChartViewer viewer(window.handle(), Utf8FromWide(clients), ListingSettings{1250});
    SetWindowPos(viewer.handle(), HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE);
    ProcessMessagesFor(1500);
    DeleteFileW(clients.c_str());
    // The header's click on the date column, as the list hears of it.
    const HWND header = ListView_GetHeader(viewer.table);
    NMHEADERW click = {};
    click.hdr.hwndFrom = header;
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = static_cast<int>(ListingColumn::Date);
    SendMessageW(viewer.table, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    ProcessMessagesFor(1000);
    return SaveWindowPicture(viewer.handle(), folder + L"\\chart-viewer-windows.bmp");
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: kelmora_win32_screenshots <folder>\n", stderr);
        return 2;
    }
    const std::wstring folder = argv[1];
    OleInitialize(nullptr);
    int status = 0;
    {
        // Settings of its own, not the user's, with the folder the picture shows.
        constexpr wchar_t kSettingsKeyOfPictures[] = L"Software\\Kelmora Screenshots";
        const std::wstring output_folder = L"C:\\Users\\Ilse\\Documents\\Kelmora";
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyOfPictures);
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKeyOfPictures, L"OutputFolder", REG_SZ, output_folder.c_str(),
                        static_cast<DWORD>((output_folder.size() + 1) * sizeof(wchar_t)));
        MainWindow window(kSettingsKeyOfPictures);
        window.AddFiles({"C:\\Users\\Ilse\\Documents\\Charts\\Clients.aaf",
                         "C:\\Users\\Ilse\\Documents\\Charts\\Family.qck",
                         "C:\\Users\\Ilse\\Documents\\Charts\\Talmiron\\Anna_Novak.hor",
                         "C:\\Users\\Ilse\\Documents\\Charts\\Talmiron\\Petr_Svoboda.hor",
                         reinterpret_cast<const char *>(u8"C:\\Users\\Ilse\\Documents\\Charts\\Łódź klientów.aaf")});
        SendMessageW(window.file_list, LB_SETCURSEL, 1, 0);
        // The list's chart files are Talmiron ones, and a run of them is
        // over: what the session shows once it has read them and run.
        ShowWindow(window.talmiron_note, SW_SHOWNA);
        SetWindowTextW(window.chart_counter, L"3,012");
        SendMessageW(window.progress_bar, PBM_SETPOS, 1000, 0);
        SetWindowPos(window.handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
        window.Show();
        ProcessMessagesFor(1500);
        if (!SaveWindowPicture(window.handle(), folder + L"\\main-window-windows.bmp"))
            status = 1;

        AboutBox about;
        ShowWindow(about.handle(), SW_SHOW);
        ProcessMessagesFor(1500);
        if (!SaveWindowPicture(about.handle(), folder + L"\\about-box-windows.bmp"))
            status = 1;
        ShowWindow(about.handle(), SW_HIDE);

        const RunFindings findings = SampleFindings("C:\\Users\\Ilse\\Documents\\Charts\\");
        FindingsDialog details(findings);
        SetWindowPos(details.handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
        ShowWindow(details.handle(), SW_SHOW);
        ProcessMessagesFor(1500);
        if (!SaveWindowPicture(details.handle(), folder + L"\\findings-details-windows.bmp"))
            status = 1;
        ShowWindow(details.handle(), SW_HIDE);

        // The viewer of a database written for it.
        const std::wstring clients = folder + L"\\clients.aaf";
        if (!screenshot_charts::WriteClients(Utf8FromWide(clients)) || !SaveViewerPicture(window, clients, folder))
            status = 1;
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyOfPictures);
    }
    OleUninitialize();
    return status;
}
