* The bars of tavreshform: a menu, a tool bar and the ribbon, which needs the tab tabHome with the group
* grpFont and its two lists.
LPARAMETERS toManager, tcName
LOCAL loMenu, loPad, loBar, loRibbon, loTab, loGroup, loItem

loMenu = toManager.CreateMenu("mnuTavresh")
loPad = loMenu.CreatePad("padDokument")
loPad.Caption = "\<Dokument"
loItem = loPad.CreateItem("mnuIspis")
loItem.Caption = "\<Ispis"
loItem.Picture = "print"
loItem.Action = 'THISFORM.Caption = "Ispis dokumenta"'
loItem = loPad.CreateItem("mnuCrta")
loItem.Caption = "\-"
loItem = loPad.CreateItem("mnuZatvori")
loItem.Caption = "\<Zatvori"
loItem.Picture = "exit"
loItem.Action = "THISFORM.Release()"
toManager.MainMenu = "mnuTavresh"

loBar = toManager.CreateToolBar("barDokument")
loItem = loBar.CreateItem("cmdIspis")
loItem.Caption = "Ispis"
loItem.Picture = "print"
loItem.ToolTipText = "Ispis dokumenta"
loItem.Action = 'THISFORM.Caption = "Ispis iz trake"'

loRibbon = toManager.CreateRibbon(tcName)
loTab = loRibbon.CreateTab("tabHome")
loTab.Caption = "Početna"

loGroup = loTab.CreateGroup("grpFile")
loGroup.Caption = "Dokument"
loItem = loGroup.CreateItem("cmdNew")
loItem.Caption = "\<Novi"
loItem.Picture = "add"
loItem.Action = 'THISFORM.Caption = "Novi dokument"'
loItem = loGroup.CreateItem("cmdClose")
loItem.Caption = "\<Zatvori"
loItem.Picture = "exit"
loItem.Action = "THISFORM.Release()"

loGroup = loTab.CreateGroup("grpFont")
loGroup.Caption = "Slova"
loGroup.CreateList("cboFontName")
loGroup.CreateList("cboFontSize")

loTab = loRibbon.CreateTab("tabView")
loTab.Caption = "Prikaz"
loGroup = loTab.CreateGroup("grpTheme")
loGroup.Caption = "Tema"
loItem = loGroup.CreateItem("cmdDark")
loItem.Caption = "\<Tamna"
loItem.Action = "THISFORM.cbm.SetTheme(IIF(THISFORM.cbm.VisualTheme = 6, 7, 6), 1)"
loItem.CheckCondition = "THISFORM.cbm.VisualTheme = 6"
