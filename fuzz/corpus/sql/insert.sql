INSERT INTO artikli (sifra, naziv, cijena) VALUES (?oreferenca.sifra, 'kruh "bijeli"', 1.25)
