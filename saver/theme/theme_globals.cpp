#include "saver/theme/theme_globals.h"

#include "saver/theme/media_list.h"
#include "saver/theme/text_fields.h"

SaverSettingsValues SaverSettings;
FrameSettingsValues FrameSettings;
ThemeValues Theme;
CArray<int, int> EnabledTransitions;
CStringArray ImageNames;
CStringArray ImageCaptions;
CStringArray MusicNames;
CString AboutText;
CString WorkFolder;
CString ThemeFilePath;

void ResetThemeGlobals() {
    SaverSettings = SaverSettingsValues{};
    FrameSettings = FrameSettingsValues{};
    Theme = ThemeValues{};
    EnabledTransitions.RemoveAll();
    ImageNames.RemoveAll();
    ImageCaptions.RemoveAll();
    MusicNames.RemoveAll();
    AboutText.Empty();
    WorkFolder.Empty();
    ThemeFilePath.Empty();
    ResetMediaLists();
}

FrameSettingsValues FrameSettingsFromRecord(const FrameRecord& record, const CString& picturePath) {
    FrameSettingsValues f;
    f.ver = record.ver.c_str();
    f.title = record.title.c_str();
    f.direction = record.direction;
    f.format = record.format;
    f.upleft = record.upleft.c_str();
    f.upmid = record.upmid.c_str();
    f.upright = record.upright.c_str();
    f.ctleft = record.ctleft.c_str();
    f.ctright = record.ctright.c_str();
    f.btleft = record.btleft.c_str();
    f.btmid = record.btmid.c_str();
    f.btright = record.btright.c_str();
    f.type = record.type;
    f.stretch_mode = record.stretch_mode;
    f.pic_drawpt = record.pic_drawpt.c_str();
    f.extraspace = record.extraspace.c_str();
    f.framePicturePath = picturePath;
    return f;
}

FrameRecord FrameRecordFromSettings(const FrameSettingsValues& settings,
                                    const CString& pictureName) {
    // Each text is cut to its field, which it may fill to the last byte, where no character
    // is split.
    auto field = [](const CString& text, std::size_t size) {
        return std::string(FitTextBytes(text, static_cast<int>(size)).GetString());
    };
    FrameRecord record;
    record.ver = field(settings.ver, kFrameVerFieldSize);
    record.title = field(settings.title, kFrameTitleFieldSize);
    record.direction = settings.direction;
    record.format = settings.format;
    record.upleft = field(settings.upleft, kFramePieceFieldSize);
    record.upmid = field(settings.upmid, kFramePieceFieldSize);
    record.upright = field(settings.upright, kFramePieceFieldSize);
    record.ctleft = field(settings.ctleft, kFramePieceFieldSize);
    record.ctright = field(settings.ctright, kFramePieceFieldSize);
    record.btleft = field(settings.btleft, kFramePieceFieldSize);
    record.btmid = field(settings.btmid, kFramePieceFieldSize);
    record.btright = field(settings.btright, kFramePieceFieldSize);
    record.type = settings.type;
    record.stretch_mode = settings.stretch_mode;
    record.pic_drawpt = field(settings.pic_drawpt, kFramePieceFieldSize);
    record.extraspace = field(settings.extraspace, kFramePieceFieldSize);
    record.pictureName = field(pictureName, kFramePictureNameFieldSize);
    return record;
}
