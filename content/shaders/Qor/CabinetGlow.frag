#version 330 core
// The cabinet's lit marquee: the bright parts of the cabinet picture glow in _EmissionColor
// (drawn additively over the cabinet).
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;

out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUV);
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(_EmissionColor.rgb, step(0.6, lum) * c.a * vColor.a);
}
