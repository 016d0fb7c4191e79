"use strict";
const id = new URLSearchParams(location.search).get("id");
if (id) document.querySelector(".qw-document").src = "/doc/" + encodeURIComponent(id);
