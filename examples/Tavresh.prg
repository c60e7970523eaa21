* The ribbon of tavreshform, which needs the tab tabHome with the group grpFont and its two lists.
LPARAMETERS toManager, tcName
LOCAL loRibbon, loTab, loGroup, loItem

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
