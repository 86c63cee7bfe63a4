// The file properties dialog.
#include "editor/dialogs/KivPropertyDialog.h"

#include <algorithm>
#include <iterator>

#include "foundation/afx/AFX_DDX.h"
#include "foundation/afx/AFX_GetDlgItem.h"
#include "editor/document/Document.h"
#include "editor/shell/ResourceIds.h"
#include "foundation/glo/GLO_Exception.h"

namespace app {

namespace {

// The limit that DDV_MaxChars is given for each of the five header texts, after the field has
// turned the edit's text into bytes.
const int textLimit = 35;
// The header holds each default index in one byte: only the first 256 groups
// of the file, and checklists of a group, can be chosen.
const int indexLimit = 256;

// Fills the checklist list with the names of the group's checklists.
void FillCheckLists(CWnd* checkLists, const Group_t& group)
{
    checkLists->SendMessage(CB_RESETCONTENT);
    int index = 0;
    for (const CheckList_t& checkList : group.checklists) {
        // The post-increment stops the loop after 256 names, so the list holds indices 0 to 255
        // only. A group with 300 checklists shows its first 256, and any selection fits
        // defaultCheckList's byte.
        if (index++ == indexLimit)
            break;
        checkLists->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(checkList.name.c_str()));
    }
}

// A header text that is empty or begins with "*" would be skipped as an empty
// or comment line when the file is read again.
bool ReadsBack(const std::string& text)
{
    // The emptiness test comes first so that text[0] is only read when there is a character.
    // "*Note" is refused, while " *Note" reads back.
    return !text.empty() && text[0] != '*';
}

} // namespace

// Every EN_UPDATE from an id in this range reaches OnUpdateText with that id, which Field matches
// to one of the five edits.
BEGIN_MESSAGE_MAP(KivPropertyDialog_t, CDialog)
    ON_CBN_SELCHANGE(IDC_DEFAULT_GROUP, &KivPropertyDialog_t::OnSelChangeDefaultGroup)
    ON_CBN_SELCHANGE(IDC_DEFAULT_CHECKLIST, &KivPropertyDialog_t::OnSelChangeDefaultCheckList)
    ON_CONTROL_RANGE(EN_UPDATE, IDC_AIRCRAFT_MAKE_MODEL, IDC_CHECKLIST_NAME, &KivPropertyDialog_t::OnUpdateText)
END_MESSAGE_MAP()

KivPropertyDialog_t::KivPropertyDialog_t(const KivFileHeader_t& header, bool editable)
    : CDialog(IDD_KIV_PROPERTIES), header(header), revision(header.GetRevision()),
      userMade(header.GetUserMade()), defaultGroup(header.GetDefaultGroup()),
      defaultCheckList(header.GetDefaultCheckList()), checkListName(header.GetCheckListName()),
      aircraftMakeModel(header.GetAircraftMakeModel()), aircraftInfo(header.GetAircraftInfo()),
      manufacturerId(header.GetManufacturerId()), copyrightInfo(header.GetCopyrightInfo()), editable(editable),
      fields{{IDC_AIRCRAFT_MAKE_MODEL, FieldBytes_t::Filter::None}, {IDC_AIRCRAFT_INFO, FieldBytes_t::Filter::None},
             {IDC_MANUFACTURER_ID, FieldBytes_t::Filter::None}, {IDC_COPYRIGHT_INFO, FieldBytes_t::Filter::None},
             {IDC_CHECKLIST_NAME, FieldBytes_t::Filter::None}}
{
}

KivFileHeader_t KivPropertyDialog_t::GetHeader() const
{
    // Starting from the copy keeps each header part that has no member here.
    KivFileHeader_t result = header;
    result.SetRevision(revision);
    result.SetUserMade(userMade);
    result.SetDefaultGroup(defaultGroup);
    result.SetDefaultCheckList(defaultCheckList);
    result.SetCheckListName(checkListName);
    result.SetAircraftMakeModel(aircraftMakeModel);
    result.SetAircraftInfo(aircraftInfo);
    result.SetManufacturerId(manufacturerId);
    result.SetCopyrightInfo(copyrightInfo);
    return result;
}

BOOL KivPropertyDialog_t::OnInitDialog()
{
    // The base call runs DoDataExchange in its loading direction, which puts the five texts and
    // the revision into their controls before the lists are filled.
    CDialog::OnInitDialog();
    CWnd* groups = afx::GetDlgItemChecked(this, IDC_DEFAULT_GROUP);
    CWnd* checkLists = afx::GetDlgItemChecked(this, IDC_DEFAULT_CHECKLIST);
    Document_t& document = CurrentDocument();
    int index = 0;
    for (const Group_t& group : document.GetDatabase().groups) {
        // Groups past the 256th are left out, so every shown group's index fits defaultGroup's
        // byte.
        if (index == indexLimit)
            break;
        groups->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group.name.c_str()));
        if (index == defaultGroup) {
            groups->SendMessage(CB_SETCURSEL, index);
            FillCheckLists(checkLists, group);
            // Only the default group's checklists are listed. If defaultGroup names no listed
            // group, neither combo has a selection and the checklist list stays empty.
            checkLists->SendMessage(CB_SETCURSEL, defaultCheckList);
        }
        ++index;
    }
    // A locked document gets the same lists, with these seven controls disabled below.
    if (editable)
        return TRUE;
    // IDC_REVISION stays enabled, but DoDataExchange takes nothing on OK when the dialog is not
    // editable.
    for (int id : {IDC_CHECKLIST_NAME, IDC_AIRCRAFT_MAKE_MODEL, IDC_AIRCRAFT_INFO, IDC_MANUFACTURER_ID,
                   IDC_COPYRIGHT_INFO, IDC_DEFAULT_GROUP, IDC_DEFAULT_CHECKLIST})
        afx::GetDlgItemChecked(this, id)->EnableWindow(FALSE);
    return TRUE;
}

void KivPropertyDialog_t::DoDataExchange(CDataExchange* pDX)
{
    // A read-only dialog only shows the header: its OK takes nothing, so it checks nothing.
    if (pDX->m_bSaveAndValidate && !editable)
        return;
    // pDX->Fail ends the exchange at the first refused text. Texts exchanged before it already
    // hold their new values, and later ones and the revision keep theirs.
    ExchangeText(pDX, IDC_CHECKLIST_NAME, checkListName, "Checklist Name");
    ExchangeText(pDX, IDC_AIRCRAFT_MAKE_MODEL, aircraftMakeModel, "Aircraft Make and Model");
    ExchangeText(pDX, IDC_AIRCRAFT_INFO, aircraftInfo, "Aircraft Information");
    ExchangeText(pDX, IDC_MANUFACTURER_ID, manufacturerId, "Manufacturer Identification");
    ExchangeText(pDX, IDC_COPYRIGHT_INFO, copyrightInfo, "Copyright Information");
    DDX_Text(pDX, IDC_REVISION, revision);
}

// The text with its length limit; on OK, a text the file could not read back is
// refused and the dialog stays open.
void KivPropertyDialog_t::ExchangeText(CDataExchange* pDX, int id, std::string& text, const char* label)
{
    // On OK this takes any change not yet seen and writes the field's bytes into text. The length
    // check and the read-back check then judge those bytes.
    Field(id).Exchange(pDX, text);
    afx::DDV_MaxChars(pDX, text, textLimit);
    // Loading, or a text that reads back, needs nothing more.
    if (!pDX->m_bSaveAndValidate || ReadsBack(text))
        return;
    const std::string message = std::string("The ") + label + " cannot be empty or begin with \"*\".";
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

FieldBytes_t& KivPropertyDialog_t::Field(int id)
{
    // A linear search over the five fields by control id.
    return *std::find_if(std::begin(fields), std::end(fields), [id](const FieldBytes_t& f) { return f.Id() == id; });
}

void KivPropertyDialog_t::OnUpdateText(UINT id)
{
    Field(static_cast<int>(id)).OnChange(this);
}

void KivPropertyDialog_t::OnSelChangeDefaultGroup()
{
    const LRESULT selected = afx::GetDlgItemChecked(this, IDC_DEFAULT_GROUP)->SendMessage(CB_GETCURSEL);
    // A selection change with nothing selected is treated as a program error.
    if (selected == CB_ERR)
        throw glo::Assert_t("KivPropertyDialog", 149);
    // The group list holds at most 256 names, so the index fits the byte.
    defaultGroup = static_cast<std::uint8_t>(selected);
    // The old checklist index belonged to the previous group; the first checklist becomes the
    // default.
    defaultCheckList = 0;
    CWnd* checkLists = afx::GetDlgItemChecked(this, IDC_DEFAULT_CHECKLIST);
    const Database_t& database = CurrentDocument().GetDatabase();
    const auto group = database.GroupAt(static_cast<int>(selected));
    if (group != database.groups.end())
        FillCheckLists(checkLists, *group);
    else
        checkLists->SendMessage(CB_RESETCONTENT);
    // With an empty list this selects nothing, yet defaultCheckList stays 0.
    checkLists->SendMessage(CB_SETCURSEL, 0);
}

void KivPropertyDialog_t::OnSelChangeDefaultCheckList()
{
    const LRESULT selected = afx::GetDlgItemChecked(this, IDC_DEFAULT_CHECKLIST)->SendMessage(CB_GETCURSEL);
    if (selected == CB_ERR)
        throw glo::Assert_t("KivPropertyDialog", 183);
    // The checklist list holds at most 256 names, so the index fits the byte.
    defaultCheckList = static_cast<std::uint8_t>(selected);
}

} // namespace app
