* The import screen of an application. A master screen opens it with its data cursor; the user picks a
* data-exchange file and merges it into the cursor's rows.
DEFINE CLASS inportdata AS zebform
    Caption = "Uvoz podataka"
    WindowType = 1
    AutoCenter = .T.
    Width = 420
    Height = 120
    calias = ""
    ADD OBJECT datoteka AS _getinputfile WITH Left = 20, Top = 18, Width = 380, Height = 26
    ADD OBJECT zamjena AS zebcheckbox WITH Left = 20, Top = 52, Width = 380, Caption = "Zamijeni postojeće retke"
    ADD OBJECT uvoz AS _inputcommand WITH Left = 20, Top = 80, Width = 180, Height = 28
    ADD OBJECT izlaz AS zebcommandbutton WITH Left = 220, Top = 80, Width = 180, Height = 28, Caption = "Izlaz"

    PROCEDURE Init
        LPARAMETERS toCursor
        THIS.calias = toCursor.alias
    ENDPROC

    PROCEDURE uvoz.Click
        IF USED("inputdata")
            THIS.replacetype = THISFORM.zamjena.Value = 1
            THIS.uvoz(THISFORM.calias)
        ENDIF
    ENDPROC

    PROCEDURE izlaz.Click
        THISFORM.Release()
    ENDPROC
ENDDEFINE
