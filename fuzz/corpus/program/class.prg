DEFINE CLASS racun AS Custom
    iznos = 0
    DIMENSION stavke[5]
    ADD OBJECT stavka AS Custom WITH naziv = "prva", kolicina = 2
    PROCEDURE Init(pocetni)
        THIS.iznos = pocetni
        WITH THIS
            .iznos = .iznos * 1.25
        ENDWITH
        RETURN DODEFAULT(pocetni)
    ENDPROC
    PROCEDURE stavka.Click
        ? THISFORM.Caption
ENDDEFINE
o = CREATEOBJECT("racun", 100)
SET DATE TO GERMAN
SET CENTURY ON
USE artikli IN 0 SHARED ALIAS art
SELECT art
SCAN FOR cijena > 10
    REPLACE cijena WITH cijena * 1.1
ENDSCAN
&makro.
