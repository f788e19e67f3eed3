#include "settings/dialogs/frame_dlg.h"

#include "imagelib/px_image.h"
#include "saver/shared/saver_messages.h"
#include "saver/show/slide_frame.h"
#include "saver/theme/theme_globals.h"
#include "settings/dialogs/thumbnail.h"

#include <algorithm>

namespace {

constexpr char kNoFrame[] = "No Frame";
constexpr char kNoFrameMark[] = "NoFrame";
constexpr COLORREF kNoFrameInk = 0xFAFAFA;
constexpr LONG kNoFrameX = 13;
constexpr LONG kNoFrameY = 30;
constexpr LONG kNoFrameFontHeight = 15;
constexpr LONG kNoFrameSmallestFont = 9;
constexpr LONG kNoFrameMargin = 3; // between the mark and the thumbnail's edges

// The picture a frame's thumbnail shows: the frame as a slide shows it, on white, so that
// its clear parts and the parts it keys with its key colour look white.
PxImage LoadFramePicture(const FrameListEntry& entry) {
    // Only the thumbnail is drawn: a picture that decodes reduced (JPEG) comes no larger than
    // covers it.
    PxImage frame, picture;
    frame.SetDecodeFit(kThumbnailWidth, kThumbnailHeight);
    const bool bitmap = static_cast<FrameFormat>(entry.format) == FrameFormat::Bmp;
    if (!frame.Load(entry.picturePath, bitmap ? PXIMAGE_FORMAT_BMP : PXIMAGE_FORMAT_PNG))
        return picture;
    const auto width = static_cast<LONG>(frame.GetWidth()),
               height = static_cast<LONG>(frame.GetHeight());
    if (!picture.Create(width, height, 24, PXIMAGE_FORMAT_PNG))
        return picture;
    picture.Clear(0xFF);
    MarkFrameKeyTransparent(frame);
    picture.BlendFromEx(frame, 0, 0, width, height, 0, 0, true);
    return picture;
}

} // namespace

CFrameDlg::CFrameDlg(CWnd* parent) : CAdvancedDlg(kTemplateId, parent) {}

void CFrameDlg::DoDataExchange(CDataExchange* dx) {
    CAdvancedDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME_LIST, m_list);
}

BOOL CFrameDlg::OnInitDialog() {
    CAdvancedDlg::OnInitDialog();
    m_thumbnails.Create(kThumbnailWidth, kThumbnailHeight, ILC_COLOR32 | ILC_MASK, 0, 1);
    m_list.SetImageList(&m_thumbnails);
    FillFrameList();
    SetButtonTrioBitmaps();
    return TRUE;
}

int CFrameDlg::FillFrameList() {
    CFileFind finder;
    BOOL more = finder.FindFile(m_baseFolder + "\\frame\\*.*");
    m_list.InsertItem(m_list.GetCount(), kNoFrame);
    ++m_itemCount;
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory() || !IsFrameDescription(finder.GetFileName()))
            continue;
        AddFrame(finder.GetFilePath());
    }
    m_list.SetCurSel(0);
    return 1;
}

void CFrameDlg::AddFrame(const CString& foundPath) {
    auto entry = std::make_unique<FrameListEntry>(ReadFrameListing(foundPath));
    const FrameListEntry& listed = *entry;
    const int index = m_list.InsertItem(m_list.GetCount(), listed.title);
    if (index < 0)
        return;
    m_list.SetItemPointer(index, MakeIconListRecord(std::move(entry)));
    ++m_itemCount;
    m_thumbnails.SetImageCount(static_cast<UINT>(m_itemCount));
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    // "No Frame" gets its thumbnail together with the first frame.
    if (m_nextSlot == 0)
        AddNoFrameThumbnail();
    PxImage picture = LoadFramePicture(*m_list.GetItemRecord<FrameListEntry>(index));
    PutThumbnail(m_list, m_thumbnails, m_nextSlot++, picture);
}

void CFrameDlg::AddNoFrameThumbnail() {
    PxImage mark;
    if (mark.Create(kThumbnailWidth, kThumbnailHeight, 24, PXIMAGE_FORMAT_BMP)) {
        mark.Clear(0);
        HDC dc = ::GetDC(m_list.m_hWnd);
        // The face that stands in for Tahoma may be wider: the mark moves left, and then
        // shrinks, until it stays clear of the thumbnail's border.
        const LONG room = kThumbnailWidth - 2 * kNoFrameMargin;
        LONG height = kNoFrameFontHeight;
        LONG width = mark.MeasureString(dc, kNoFrameMark, "Tahoma", height).cx;
        while (width > room && height > kNoFrameSmallestFont)
            width = mark.MeasureString(dc, kNoFrameMark, "Tahoma", --height).cx;
        const LONG x = std::min(kNoFrameX, kNoFrameMargin + std::max<LONG>(0, (room - width) / 2));
        mark.DrawString(dc, x, kNoFrameY, kNoFrameMark, PxImage::RgbToRgbQuad(kNoFrameInk),
                        "Tahoma", height, FW_NORMAL, 0, 0);
        ::ReleaseDC(m_list.m_hWnd, dc);
    }
    PutThumbnail(m_list, m_thumbnails, m_nextSlot++, mark);
}

void CFrameDlg::OnApply() {
    UpdateData(TRUE);
    const int selected = m_list.GetCurSel();
    if (selected == 0) {
        SaverSettings.framePresent = 0;
    } else if (const auto* entry = m_list.GetItemRecord<FrameListEntry>(selected)) {
        // A description that cannot be used leaves the theme as it is.
        if (!ReadFrameSettings(*entry, FrameSettings)) {
            CString text;
            text.Format(LoadSaverString(IDS_FRAME_UNUSABLE), entry->title.GetString());
            MessageBox(text, LoadSaverString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            return;
        }
        SaverSettings.framePresent = 1;
    }
    RewriteThemeAndClose();
}
