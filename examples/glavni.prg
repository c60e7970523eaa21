* A menu program: oglmenu = CREATEOBJECT("_mainform", "glavni")
LPARAMETERS toManager, tcName
LOCAL loMenu, loPad, loBar, loItem
PUBLIC plArhiva

loMenu = toManager.CreateMenu(tcName)
loPad = loMenu.CreatePad("mnuPodaci")
loPad.Caption = "\<Podaci"
loItem = newitem(loPad, "mnuNovi", "\<Novi račun", "add", '_SCREEN.statusbox.message = "Novi račun"')
loItem.KeyName = "F3"
loItem.SkipCondition = "plArhiva"
loItem = newitem(loPad, "mnuArhiva", "\<Arhiva", "", "plArhiva = NOT plArhiva")
loItem.CheckCondition = "plArhiva"
newitem(loPad, "mnuCrta", "\-", "", "")
newitem(loPad, "mnuKraj", "\<Kraj rada", "exit", "QUIT")

loBar = toManager.CreateToolBar("barPodaci")
loItem = newitem(loBar, "cmdNovi", "Novi račun", "add", "THISFORM.cbm." + tcName + ".mnuPodaci.mnuNovi.Click()")
loItem.SkipCondition = "plArhiva"
newitem(loBar, "cmdKraj", "Kraj rada", "exit", "QUIT")

FUNCTION newitem
    LPARAMETERS toOwner, tcName, tcCaption, tcPicture, tcAction
    LOCAL loItem
    loItem = toOwner.CreateItem(tcName)
    loItem.Caption = tcCaption
    loItem.Picture = tcPicture
    loItem.Action = tcAction
    RETURN loItem
ENDFUNC
