* Small lookup forms for trying the lookup controls: each lists a table in a grid, and Enter on a row hands
* that row back to the control that opened it.
*
* loBox.clookupform = "d_oznal"  && the control is passed first, then table, order and filter

DEFINE CLASS d_oznal AS zebform
    Caption = "Vrste naloga"
    Width = 380
    Height = 220
    KeyPreview = .T.

    PROCEDURE Init
        LPARAMETERS toLookup, tcTable, tcOrder, tcFilter
        LOCAL lcSelect
        THIS.AddProperty("LOOKUPOBJ", toLookup)
        lcSelect = "select * from " + tcTable
        IF NOT EMPTY(tcFilter)
            lcSelect = lcSelect + " where " + tcFilter
        ENDIF
        IF NOT EMPTY(tcOrder)
            lcSelect = lcSelect + " order by " + tcOrder
        ENDIF
        crecursor(lcSelect, "c_izbor")
        GO TOP
        THIS.AddObject("grid", "sgrid")
        THIS.grid.Move(5, 5, 370, 210)
        THIS.grid.gridini("c_izbor", "c_izbor.oz_nal#Oznaka#60;c_izbor.naziv_nal#Naziv#200;c_izbor.br_nal#Broj#60")
        THIS.grid.Visible = .T.
    ENDPROC

    * Esc closes the form without a choice; Enter in the grid closes it on the row.
    PROCEDURE KeyPress
        LPARAMETERS nKeyCode, nShiftAltCtrl
        IF nKeyCode = 27
            NODEFAULT
            THIS.Release()
        ENDIF
    ENDPROC

    PROCEDURE Activate
        THIS.grid.SetFocus()
    ENDPROC

    PROCEDURE Destroy
        LOCAL lnFields, lnField
        IF LASTKEY() = 13
            lnFields = FCOUNT("c_izbor")
            LOCAL laRow[lnFields, 2]
            FOR lnField = 1 TO lnFields
                laRow[lnField, 1] = UPPER(FIELD(lnField, "c_izbor"))
                laRow[lnField, 2] = EVALUATE("c_izbor." + FIELD(lnField, "c_izbor"))
            ENDFOR
            THIS.LOOKUPOBJ.returnarray = laRow
        ENDIF
        USE IN c_izbor
    ENDPROC
ENDDEFINE
