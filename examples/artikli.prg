* A code list of goods, edited through a record bar and an edit form: what the suite's screens are made of.
* With a buffered cursor ARTIKLI (sifra C(6), naziv C(20)) open: DO artikli.prg
DO FORM artikli_zaslon

* Opened by the bar for a new row and for a change, on the current row of ARTIKLI.
DEFINE CLASS artikli_edit AS addform
    Width = 300
    ADD OBJECT sifra AS zebtextbox WITH ControlSource = "artikli.sifra", Left = 8, Top = 8, Width = 80
    ADD OBJECT naziv AS zebtextbox WITH ControlSource = "artikli.naziv", Left = 8, Top = 40, Width = 200
ENDDEFINE

DEFINE CLASS artikli_zaslon AS zebform
    Caption = "Artikli"
    Width = 520
    Height = 300
    ADD OBJECT bar AS rtool WITH ctable = "artikli", ceditform = "artikli_edit", ;
        cdefaultvalue = "naziv='Novi artikl'", Left = 8, Top = 8
    ADD OBJECT popis AS Grid WITH RecordSource = "artikli", Left = 8, Top = 48, Width = 500, Height = 240

    PROCEDURE bar.recordprint
        THISFORM.Caption = "Ispis " + ALLTRIM(artikli.sifra)
    ENDPROC
ENDDEFINE
