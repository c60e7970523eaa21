UPDATE artikli SET cijena = cijena * 1.1, naziv = [novi] WHERE sifra IN (SELECT sifra FROM stavke WHERE kolicina <> 0)
