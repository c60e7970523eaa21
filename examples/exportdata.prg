* The export screen of an application. A master screen opens it with the name and the key expression of its
* table while the cursor of the table's rows is current; the rows leave with both in every row, as the
* import expects them.
DEFINE CLASS exportdata AS zebform
    Caption = "Izvoz podataka"
    WindowType = 1
    AutoCenter = .T.
    Width = 360
    Height = 80
    ADD OBJECT izvoz AS _outputcomand WITH Left = 20, Top = 26, Width = 150, Height = 28
    ADD OBJECT izlaz AS zebcommandbutton WITH Left = 190, Top = 26, Width = 150, Height = 28, Caption = "Izlaz"

    PROCEDURE Init
        LPARAMETERS tcTable, tcKey, tcNewFields, tcFieldList
        LOCAL lcRows
        CURSORTOXML(ALIAS(), "lcRows")
        XMLTOCURSOR(lcRows, "izvozpodataka")
        ALTER TABLE izvozpodataka ADD COLUMN idtable C(30)
        ALTER TABLE izvozpodataka ADD COLUMN idkey C(200)
        REPLACE idtable WITH tcTable, idkey WITH tcKey ALL
        THIS.izvoz.sourcefile = "izvozpodataka"
    ENDPROC

    PROCEDURE izlaz.Click
        THISFORM.Release()
    ENDPROC
ENDDEFINE
